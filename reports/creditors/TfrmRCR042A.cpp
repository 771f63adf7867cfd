// "VAT201 Report : [S]  - Taxable Sales": the sales documents of one till
// or debtor transaction type behind a row of the VAT201 breakdown, with
// their exclusive amount, VAT and inclusive amount; returns negative.
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/StatusMessages.h"
#include "core/ui/BrtGrid.h"
#include "reports/creditors/Vat201.h"
#include "reports/creditors/Vat201Window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Lists the documents behind one transaction type, under a box of read-only fields that repeat the
// line they belong to. The opening form leaves the type, the line's texts and the range in return
// slots; the constructor copies them into members and fields, clears the slots and then loads the
// grid. BuildGrid works from the members alone, so it can run again later.
class TfrmRCR042A : public Vat201Window {
public:
    TfrmRCR042A()
        : Vat201Window(QStringLiteral("RCR042A"), QStringLiteral("VAT201 Report : [S]  - Taxable Sales"), QStringLiteral("YYY")),
          sTxTp(gRetText[8].trimmed()), sType(gRetText[9].trimmed()), range_(vat201_TakeRange()) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QStringLiteral("AdvGroupBox1"));
        auto* form = new QFormLayout(box);
        // Adds one read-only field to the form in the order of the calls, so the sequence below is
        // the sequence on screen.
        const auto edit = [&](const char* name, const char* caption, const QString& text) {
            auto* e = new QLineEdit(text, box);
            e->setObjectName(QLatin1String(name));
            e->setReadOnly(true);
            e->setStyleSheet(QStringLiteral("background: #EAF4EA"));
            form->addRow(QLatin1String(caption), e);
        };
        edit("edVAT201Code", "VAT201 Code", gRetText[4]);
        edit("edVAT201Desc", "", gRetText[3]);
        edit("edSARSVATCode", "SARS Code", gRetText[5]);
        edit("edDates", "Date Range", range_.from + QStringLiteral("  -  ") + range_.to);
        edit("edTxTp", "Txan.Type", sTxTp);
        // Position 0 puts the box above the grid. The cast relies on the base window using a
        // vertical box layout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, box);
        // This has to stay below the last read of a slot; the fields above still take theirs
        // directly from gRetText.
        sg_ClearReturnVars();
        vat201_SetRowLook(*grid(), [this](int r) {
            // Trimmed and put in capitals first, so padded or lower-case types from the database
            // are still recognised as returns.
            const QString t = grid()->cellValue(r, QStringLiteral("TxTp")).toString().trimmed().toUpper();
            return t == QLatin1String("POSCSR") || t == QLatin1String("POSART") ? Vat201Look{kVat201Return, false} : Vat201Look{};
        });
        // Comes last because it needs the type and range members. Called from a constructor, it
        // runs this class's version, not one from a derived class.
        BuildGrid();
    }

    void BuildGrid() override {
        sg_SetCursor(QStringLiteral("BUSY"));
        brt::db::ResultSet rows;
        vat201_Open(rows, vat201_DocumentList(sType, range_, sTxTp), QStringLiteral("DOCHeader"), code(), QStringLiteral("BuildGrid"));
        // The cursor is restored whether or not the read succeeded, before the rows are shown.
        sg_SetCursor(QStringLiteral("RESET"));
        showRows(rows,
                 {{"TranDate", "TranDate"}, {"TxTp", "TxTp"}, {"DocNo", "DocNo"}, {"Account", "Account"}, {"Name", "Name"},
                  {"TotalExcl", "TotalExcl"}, {"TotalVAT", "TotalVAT"}, {"TotalIncl", "TotalIncl"}},
                 {QStringLiteral("TotalExcl"), QStringLiteral("TotalVAT"), QStringLiteral("TotalIncl")});
    }

private:
    QString sTxTp, sType;
    Vat201Range range_;
};

}  // namespace

// TfrmRCR042B opens this form by its class name as text, so a new name has to be changed there
// too.
BRT_TOOL_FORM(TfrmRCR042A)
