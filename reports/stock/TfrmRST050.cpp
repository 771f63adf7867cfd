// "Stock : Prices with no records": the selling-price pairs (stock code and
// link code) of the company that no stock master row of the company carries,
// or with "Run Global Prices Report" those of the global price table that
// the global master lacks; on request, and after its own question, their
// price rows are deleted in one transaction with an audit row per pair.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAudit.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/CategoryReports.h"

#include <QCheckBox>
#include <QSet>

namespace {

const ReportFormSpec kSpec{.code = "RST050",
                           .caption = "Stock : Prices with no records",
                           .memo = "This Report/Utility will find Stock Price Record \nwhere there are NO Corresponding Stock "
                                   "Master \nRecord.\nYou have an option to delete the unattached \nprice data.",
                           .title = "Stock : Prices with no records",
                           .waitMessage = "Report Printing. Please wait....",
                           .progress = {.total = true}};

// The two variants: the company's price and master tables, or the global ones.
struct Tables {
    const char* price;
    const char* master;
    bool company;  // rows carry the company
};
constexpr Tables kCompanyTables{"STKPRICE", "STKMASTER", true};
constexpr Tables kGlobalTables{"GSMPRICE", "GSMMASTER", false};

// Codes compare as the server compares them: case and trailing blanks aside.
QString key(const QString& code, const QString& link) {
    const auto norm = [](QString s) {
        while (s.endsWith(QLatin1Char(' '))) s.chop(1);
        return s.toUpper();
    };
    return norm(code) + QLatin1Char('\x1f') + norm(link);
}

class TfrmRST050 : public TfrmReportBase {
public:
    TfrmRST050() : TfrmReportBase(kSpec) {
        chkGSM = addCheckBox("chkGSM", "&Run Global Prices Report");
        chkDel = addCheckBox("chkDel", "&Delete Prices");
    }

private:
    QCheckBox *chkGSM, *chkDel;

    QString scope(const Tables& t) const {
        return t.company ? QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO) : QString();
    }
    bool Extract() override {
        if (!BeginWorkTable({{"STOCKCODE", "C", 25}, {"LINKCODE", "C", 25}})) return false;
        // The options of the first run hold until the form closes.
        chkGSM->setEnabled(false);
        chkDel->setEnabled(false);
        const Tables& t = chkGSM->isChecked() ? kGlobalTables : kCompanyTables;
        line(QStringLiteral("Prices"), t.company ? QStringLiteral("Company") : QStringLiteral("Global"));
        brt::db::ResultSet pairs, masters;
        StartProgress();
        if (!stk_CheckRows(*this, QStringLiteral("SELECT DISTINCT STOCKCODE, LINKCODE FROM ") + QLatin1String(t.price) +
                                      QStringLiteral(" WITH (NOLOCK)") + scope(t),
                           QLatin1String(t.price), pairs))
            return false;
        // One read of the master's pairs in place of a query per price pair.
        if (!stk_CheckRows(*this, QStringLiteral("SELECT DISTINCT STOCKCODE, LINKCODE FROM ") + QLatin1String(t.master) +
                                      QStringLiteral(" WITH (NOLOCK)") + scope(t),
                           QLatin1String(t.master), masters, false))
            return false;
        QSet<QString> known;
        for (int r = 0; r < masters.rowCount(); ++r)
            known.insert(key(masters.value(r, 0).toString(), masters.value(r, 1).toString()));
        std::vector<std::pair<QString, QString>> orphans;
        for (int r = 0; r < pairs.rowCount(); ++r) {
            StepProgress(r + 1, pairs.rowCount());
            const QString code = pairs.value(r, 0).toString(), link = pairs.value(r, 1).toString();
            if (known.contains(key(code, link))) continue;
            orphans.emplace_back(code, link);
            if (!AddWorkValues({stk_WorkCode(code), stk_WorkCode(link)}))
                return false;
        }
        EndProgress();
        stk_CheckPrinting(*this);
        if (!EndWorkTable(QStringLiteral(" ORDER BY STOCKCODE, LINKCODE"))) return false;
        if (chkDel->isChecked()) line(QStringLiteral("Delete Prices"), deletePrices(t, orphans));
        return true;
    }

    // What became of the delete, for the criteria line.
    QString deletePrices(const Tables& t, const std::vector<std::pair<QString, QString>>& orphans) {
        if (orphans.empty()) return QStringLiteral("Nothing to delete");
        const QString where = t.company ? QStringLiteral("company ") + gCO : QStringLiteral("the global price table");
        if (!sg_AskYesNo(QStringLiteral("Delete Prices"),
                         QStringLiteral("Delete the price records of %1 stock code(s) with no stock master record from %2?")
                             .arg(orphans.size())
                             .arg(where)))
            return QStringLiteral("Not confirmed");
        sg_ClearSQL();
        for (const auto& [code, link] : orphans) {
            sg_AddSQL(QStringLiteral("DELETE FROM ") + QLatin1String(t.price) + QStringLiteral(" WHERE ") +
                      (t.company ? QStringLiteral("CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND ") : QString()) +
                      QStringLiteral("STOCKCODE = ") + sg_Quoted(code) + QStringLiteral(" AND LINKCODE = ") + sg_Quoted(link));
            TSysAudit audit;
            audit.Prepare();
            audit.CO = gCO;
            audit.Branch = gBranch;
            audit.MODCode = QStringLiteral("REP");
            audit.FormCode = ReportCode();
            audit.StockCode = code;
            audit.LinkCode = link;
            audit.FieldName = QLatin1String(t.price);
            audit.FieldDesc = QStringLiteral("Price rows with no stock master record");
            audit.OldText = QStringLiteral("On file");
            audit.NewText = QStringLiteral("Deleted");
            audit.DTODate = sg_GetDate(0);
            audit.DTOTime = sg_GetTime();
            // A session without a user or workstation id still leaves a trail.
            audit.DTOUser = gUserCode.isEmpty() ? QStringLiteral("SYSTEM") : gUserCode;
            audit.DTOMACID = gMacID.isEmpty() ? QStringLiteral("00000000") : gMacID;
            QString result;
            audit.GenerateSQL(result);
            if (result != QLatin1String("0")) {
                sg_ClearSQL();
                sg_ShowError(QStringLiteral("999999"), QStringLiteral("Audit row not written: ") + result, ReportCode(),
                             QStringLiteral("DeletePrices"));
                return QStringLiteral("Failed");
            }
            sg_AddSQL(audit.ReturnSQL());
        }
        // Every pair and its audit row go in one transaction, or none.
        return gData.brt_ExecSQL(1) ? QStringLiteral("%1 deleted").arg(orphans.size()) : QStringLiteral("Failed");
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST050)
