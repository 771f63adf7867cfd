// "VAT201 Report : Transaction Type Details": the breakdown of a VAT201
// line by transaction type under sales, manual sales, other income,
// creditors and expenses, with sub-totals and a total that equals the
// line; a type opens its document list or its ledger postings.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/lookups/SysGLG.h"
#include "reports/creditors/Vat201.h"
#include "reports/creditors/Vat201Window.h"
#include "reports/creditors/VatReports.h"

#include <QGroupBox>
#include <QTableView>

namespace {

using brt::db::ColumnType;

// Breaks one line of the return down by transaction type and adds the groups up again to the
// line's total. The mode in sType decides the content: 03 gives creditors and expenses, the other
// modes give sales groups. BuildGrid starts an empty result set, build() fills it through group,
// detail, heading and total, and the finished rows go to the grid. Because the extraction is run
// again from the range, the figures are those of the database at this moment. A double-click
// passes the row's type on to the next form.
const QStringList kTillSales{"POSCSH", "POSASL", "POSCSR", "POSART"};
const QStringList kManualSales{"DEBMIN", "DEBMCR"};

class TfrmRCR042B : public Vat201Window {
public:
    // The slots are copied into members at once, because description() and the double-click both
    // reuse the same slots later.
    TfrmRCR042B()
        : Vat201Window(QStringLiteral("RCR042B"), QStringLiteral("VAT201 Report : Transaction Type Details"), QStringLiteral("NNN")),
          sType(gRetText[1].trimmed()), sVATDesc(gRetText[3]), sVATCode(gRetText[4].trimmed()), sSARSVATCode(gRetText[5]),
          sCBTxTp(gRetText[8]), range_(vat201_TakeRange()) {
        grid()->setObjectName(QStringLiteral("grdLines"));
        StatusBar1()->setPanelText(1, windowTitle());
        QGroupBox* excel = addNavGroup(QStringLiteral("dxExcell"), QStringLiteral("Excell"));
        addNavItem(excel, QStringLiteral("dxExportExcell"), QStringLiteral("Export to Excel"), [this] { acGridExcelExecute(); });
        connect(grid()->view(), &QTableView::doubleClicked, this, [this] { grdLinesDblClickCell(); });
        // Look is 1 for the heading at the top and 2 for sub-totals, the total and the line's
        // description; detail rows carry 0.
        vat201_SetRowLook(*grid(), [this](int r) {
            const int look = grid()->cellValue(r, QStringLiteral("Look")).toInt();
            return look == 1 ? Vat201Look{kVat201Heading, true} : look == 2 ? Vat201Look{kVat201Total, true} : Vat201Look{};
        });
        BuildGrid();
    }

    void BuildGrid() override {
        // A new result set for each build, so refreshing does not add the rows a second time. Look
        // comes last and gets no caption below.
        rows_ = brt::db::ResultSet({{QStringLiteral("Type"), ColumnType::Text},  {QStringLiteral("TxTp"), ColumnType::Text},
                                    {QStringLiteral("TxDesc"), ColumnType::Text}, {QStringLiteral("Excl"), ColumnType::Float},
                                    {QStringLiteral("VAT"), ColumnType::Float},   {QStringLiteral("Incl"), ColumnType::Float},
                                    {QStringLiteral("Look"), ColumnType::Integer}});
        build();
        showRows(rows_,
                 {{"Type", "Type"}, {"TxTp", "Txan.Type"}, {"TxDesc", "Txan Description"}, {"Excl", "Exclusive"}, {"VAT", "V.A.T."},
                  {"Incl", "Inclusive"}},
                 {});
        // Widths go by position and match the first six columns of rows_, so index 2, 226 wide, is
        // TxDesc. A column inserted there shifts them.
        const int widths[] = {108, 70, 226, 110, 110, 110};  // bold totals need the room
        for (int c = 0; c < 6; ++c) grid()->setColumnWidth(rows_.columns()[size_t(c)].name, widths[c]);
    }

    // The next level of the clicked type.
    void grdLinesDblClickCell() {
        const int r = grid()->currentDataRow();
        if (r < 0) return;
        const QString txTp = grid()->cellValue(r, QStringLiteral("TxTp")).toString().trimmed();
        const QString upper = txTp.toUpper();
        sg_ClearReturnVars();
        vat201_PutRange(range_);
        // Sales types have documents to list and go to TfrmRCR042A; the remaining types go to
        // ledger postings in TfrmRCR042C.
        if (kTillSales.contains(upper) || kManualSales.contains(upper)) {
            gRetText[3] = sVATDesc;
            gRetText[4] = sVATCode;
            gRetText[5] = sSARSVATCode;
            gRetText[8] = txTp;
            gRetText[9] = sType;
            OpenMDIChild(QStringLiteral("TfrmRCR042A"));
            return;
        }
        // CBOOK opens mode 03, POSCPC mode 04 and the rest mode 02. The slots differ from those
        // above: here slot 2 is the type and slot 3 the list of cash book types, while TfrmRCR042A
        // expects the type in 8 and a description in 3.
        gRetText[1] = upper == QLatin1String("CBOOK") ? QStringLiteral("03") : upper == QLatin1String("POSCPC") ? QStringLiteral("04")
                                                                                                           : QStringLiteral("02");
        gRetText[2] = txTp;
        gRetText[3] = sCBTxTp;
        gRetText[4] = sVATCode;
        OpenMDIChild(QStringLiteral("TfrmRCR042C"));
    }

private:
    QString sType, sVATDesc, sVATCode, sSARSVATCode, sCBTxTp;
    Vat201Range range_;
    brt::db::ResultSet rows_;
    // Cash book types, trimmed and in capitals; description() looks them up in capitals, so both
    // sides have to stay that way.
    QStringList cashBook_;

    // Headings leave the group column empty, and total() uses that to skip them. The amounts are
    // null, not zero, so the cells stay blank.
    void heading(const QString& text, int look) { rows_.addRow({QString(), QString(), text, QVariant(), QVariant(), QVariant(), look}); }
    void detail(const QString& group, const QString& txTp, const QString& desc, const Vat201Amounts& a) {
        rows_.addRow({group, txTp, desc, a.excl, a.vat, a.incl, 0});
    }
    // The sum of the detail rows of a group (every group when empty).
    void total(const QString& label, const QString& group) {
        // Rows without a group are passed over, so sub-totals already in the list are not counted
        // twice. With Sales of 100, 15 and 115 and Other Income of 200, 30 and 230, the group
        // "Sales" gives 100, 15 and 115, and an empty group gives 300, 45 and 345. Rounding is
        // done once, on the sum.
        Vat201Amounts sum;
        for (int r = 0; r < rows_.rowCount(); ++r) {
            const QString g = rows_.value(r, 0).toString();
            if (g.isEmpty() || (!group.isEmpty() && g != group)) continue;
            sum.add(rows_.value(r, 3).toDouble(), rows_.value(r, 4).toDouble(), rows_.value(r, 5).toDouble());
        }
        rows_.addRow({QString(), QString(), label, sg_RoundTo(2, sum.excl), sg_RoundTo(2, sum.vat), sg_RoundTo(2, sum.incl), 2});
    }
    // A cash book type is looked up in its own table first, and that lookup leaves the text in
    // gRetText[1]. If it finds nothing, the general type description is used.
    QString description(const QString& txTp) const {
        if (txTp.compare(QLatin1String("CBOOK"), Qt::CaseInsensitive) == 0) return QStringLiteral("Cash Book");
        QString desc;
        try {
            if (cashBook_.contains(txTp.toUpper()) && glg_GetCBTxTp(txTp)) return gRetText[1];
            sld_GetTxDesc(txTp, desc);
        } catch (const brt::db::DbError&) {
            desc.clear();  // a type without a description is still listed
        }
        return desc;
    }

    void build() {
        brt::db::ResultSet rs;
        if (!vat201_Open(rs, QStringLiteral("SELECT DISTINCT(TxTp) FROM GLGCBTxTp WITH (NOLOCK) "), QStringLiteral("GLGCBTxTp"), code(),
                         QStringLiteral("Build_GLGCBTxTp")))
            return;
        // Filled before the first detail row is made, because description() depends on it.
        cashBook_.clear();
        for (int r = 0; r < rs.rowCount(); ++r) cashBook_ << rs.value(r, 0).toString().trimmed().toUpper();
        // The report's extraction, built again from its range.
        if (!vat201_Open(rs, vat201_MainExtract(range_), QLatin1String(kVat201ExtractTables), code(), QStringLiteral("ExtractData"))) return;
        const std::vector<Vat201Row> rows = vat201_Rows(rs);
        // Mode 03 is input VAT. The failed reads above return before this point, so the grid is
        // then empty, without headings.
        const bool input = sType == QLatin1String("03");
        heading(input ? QStringLiteral("INPUT VAT") : QStringLiteral("OUTPUT VAT"), 1);
        heading(sVATDesc, 2);
        // Adds a detail row for each extracted row of one field. An empty type list lets the
        // field's types all through, and standardOnly also drops rows whose VAT code is not a
        // standard one. The label becomes the group that total() matches, so both texts have to
        // agree.
        const auto group = [&](const char* label, const char* field, const QStringList& types, bool standardOnly) {
            for (const Vat201Row& row : rows) {
                if (row.field != QLatin1String(field)) continue;
                if (!types.isEmpty() && !types.contains(row.txTp.toUpper())) continue;
                if (standardOnly && !vat201_StandardCode(row.vatCode)) continue;
                detail(QLatin1String(label), row.txTp, description(row.txTp), row.amounts);
            }
        };
        if (!input) {
            // Mode 02 takes its sales from field 12 and the other output mode from field 10. The
            // till and manual lists then split that field into two groups.
            const char* field = sType == QLatin1String("02") ? "12" : "10";
            group("Sales", field, kTillSales, false);
            total(QStringLiteral("Sub-Total : SALES"), QStringLiteral("Sales"));
            group("Manual Sales", field, kManualSales, false);
            // Other income as line OS counts it: standard-rated and blank codes.
            if (sType != QLatin1String("02")) group("Other Income", "11", {}, true);
        } else {
            brt::db::ResultSet crd;
            // Creditor documents are read directly from their own table. Debits are turned
            // negative, so a debit note of 115 with 15 VAT counts as -115 and -15. The outer
            // characters of the document list are cut off because the query writes its own
            // brackets. The test on 'Z' also drops rows with a null VAT code, since SQL does not
            // treat that comparison as true.
            if (!vat201_Open(crd,
                             QStringLiteral("SELECT TxTp,  SUM(CASE WHEN [DrCr] = 'D' THEN [Amount] * -1 ELSE [Amount] END) AS [Amount], "
                                            "SUM(CASE WHEN [DrCr] = 'D' THEN [VATAmount] * -1 ELSE [VATAmount] END) AS [VATAmount] FROM "
                                            "CRDTxans T1 WITH (NOLOCK)") +
                                 vat201_Where(range_, QStringLiteral("T1.")) + QStringLiteral(" AND [TxTp] IN ( ") +
                                 QString::fromLatin1(kVat201CreditorDocs).mid(1).chopped(1) +
                                 QStringLiteral(") AND [VATCode] <> 'Z' GROUP BY [TxTp] ORDER BY [TxTp]"),
                             QStringLiteral("CRDTxans"), code(), QStringLiteral("BuildGrid03")))
                return;
            for (int r = 0; r < crd.rowCount(); ++r) {
                const double amount = vat_Number(crd, r, QStringLiteral("Amount")), vat = vat_Number(crd, r, QStringLiteral("VATAmount"));
                const QString txTp = crd.value(r, QStringLiteral("TxTp")).toString();
                // The amount read includes VAT, so the exclusive part is the difference: 115 less
                // 15 gives 100, and -115 less -15 gives -100.
                detail(QStringLiteral("Creditors"), txTp, description(txTp), {amount - vat, vat, amount});
            }
            total(QStringLiteral("Sub-Total : Creditors"), QStringLiteral("Creditors"));
            group("Expenses", "13", {}, false);
            total(QStringLiteral("Sub-Total : Expenses"), QStringLiteral("Expenses"));
        }
        // The empty group makes this the sum of the detail rows of all groups, so it has to come
        // after the last of them.
        total(QStringLiteral("Total : ") + sVATDesc, QString());
    }
};

}  // namespace

// TfrmRCR042 opens this form by its class name as text, so the two have to be renamed together.
BRT_TOOL_FORM(TfrmRCR042B)
