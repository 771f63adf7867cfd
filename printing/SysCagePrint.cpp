// Slip "CAGES": the stock-cage dispatching slips of a sale. Stock in a cage
// (a locked store) is handed out against the till slip: after a cash or
// account sale the document's lines of each cage go into the work table
// PRTCAGELINES, and the cage of this workstation (TIL 93) prints them
// through the report "U_SLIP_CAGE01" on the cage's own network printer,
// with its print-audit row.
#include "printing/SysCagePrint.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "printing/FormatFloat.h"
#include "printing/PrintRegistry.h"
#include "printing/SlipBlocks.h"
#include "printing/SysDocPrintCall.h"
#include "printing/vtSysPrintAudit.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysTempTables.h"

#include <set>

namespace {

const QString kUnit = QStringLiteral("SysCagePrint");

// The document line columns the work table takes, in its column order
// after CageName; PrintCode is the link code, else the stock code.
const char* const kTextColumns[] = {"Account", "Name", "TillNo", "DocNo", "TxTp", "TranDate", "TranTime", "StockCode", "LinkCode"};
const char* const kAmountColumns[] = {"Quantity", "Price", "PriceExcl", "PriceIncl", "LineVAT", "LineTotal", "LineTotalExcl",
                                      "LineTotalIncl"};

bool readDocument(BrtQuery& q, const CageSlipJob& job) {
    return slp_LookupText(
        q,
        QStringLiteral("SELECT T0.TxTp, T0.DocNo, T0.StockCode, T0.LinkCode, T0.Description1, T0.Description2, T0.Quantity, "
                       "T0.Price, T0.PriceExcl, T0.PriceIncl, T0.LineTotalExcl, T0.LineVAT, T0.LineTotalIncl, T0.LineTotal, "
                       "T1.Account, T1.Name, T1.TranDate, T1.TranTime, T1.TillNo FROM DOCDetails T0 WITH (NOLOCK) "
                       "INNER JOIN DOCHeader T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.TxTp = T0.TxTp "
                       "AND T1.DocNo = T0.DocNo WHERE T0.CO = ") +
            sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(job.branch) + QStringLiteral(" AND T0.TxTp = ") +
            sg_Quoted(job.txTp) + QStringLiteral(" AND T0.DocNo = ") + sg_Quoted(job.docNo.trimmed()) +
            QStringLiteral(" ORDER BY T0.RecID"),
        QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DOCDetails :-"), kUnit,
        QStringLiteral("scage_Read_Document"));
}

bool readCages(BrtQuery& q) {
    q.Close();
    q.SetSQL(QStringLiteral("SELECT CageCode, Description, NetPrinter FROM STKCageMst WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND Branch = ") + sg_Quoted(gStockBranch) + QStringLiteral(" ORDER BY CageCode"));
    try {
        q.Open();
        return true;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900001"), QStringLiteral("Error Reading STKCageMst") + kCR + e.message(), kUnit,
                     QStringLiteral("scage_Read_CageCodes"));
        gLastError = QStringLiteral("SQL Error reading STKCageMst");
        gLastErrorCode = 99;
        return false;
    }
}

bool readCageItems(BrtQuery& q, const QString& cageCode) {
    return slp_LookupText(q,
                          QStringLiteral("SELECT * FROM STKCageItems WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) +
                              QStringLiteral(" AND Branch = ") + sg_Quoted(gStockBranch) + QStringLiteral(" AND CageCode = ") +
                              sg_Quoted(cageCode) + QStringLiteral(" ORDER BY RecID"),
                          QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKCageItems :-"), kUnit, QString());
}

QString insertLine(const QString& table, const QString& cageName, const BrtQuery& line) {
    QStringList columns{QStringLiteral("CageName")}, values{sg_Quoted(cageName)};
    for (const char* c : kTextColumns) {
        columns << QLatin1String(c);
        values << sg_Quoted(slp_Text(line, c));
    }
    const QString link = slp_Text(line, "LinkCode");
    columns << QStringLiteral("PrintCode") << QStringLiteral("Description1") << QStringLiteral("Description2");
    values << sg_Quoted(link.trimmed().isEmpty() ? slp_Text(line, "StockCode") : link) << sg_Quoted(slp_Text(line, "Description1"))
           << sg_Quoted(slp_Text(line, "Description2"));
    for (const char* c : kAmountColumns) {
        columns << QLatin1String(c);
        values << sg_Quoted(fmt_Shortest(slp_Number(line, c)));
    }
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ( ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES ( ") + values.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// The print-form slip values a cage slip prints with: none of the sale's.
void clearPrintVars() {
#define SCAGE_CLEAR(n) n.clear();
    SDPC_SLIP_TEXTS(SCAGE_CLEAR)
#undef SCAGE_CLEAR
    gSlipCopies = 1;
}

struct Cage {
    QString code, description, printer;
};

class CagePrint {
public:
    CagePrint(const CageSlipJob& job, BrtQuery& lines) : job_(job), lines_(lines) {}

    bool createTable() {
        table_ = sg_TempTableName(QStringLiteral("PRTCAGELINES"));
        std::vector<WorkColumn> columns = {{"CageName", "C", 50}, {"Account", "C", 20},   {"Name", "C", 100},
                                           {"TillNo", "C", 10},   {"DocNo", "C", 40},     {"TxTp", "C", 10},
                                           {"TranDate", "C", 10}, {"TranTime", "C", 10},  {"StockCode", "C", 25},
                                           {"LinkCode", "C", 25}, {"PrintCode", "C", 25}, {"Description1", "C", 150},
                                           {"Description2", "C", 150}};
        for (const char* c : kAmountColumns) columns.push_back({c, "F", 0});
        return stt_CreateWorkTable(table_, columns);
    }
    void dropTable() { stt_DropTable(table_); }

    // The cage's lines into the work table; its slip when it is this
    // workstation's cage.
    void printCage(const Cage& cage, BrtQuery& items) {
        sg_ClearSQL();
        sg_AddSQL(QStringLiteral("TRUNCATE TABLE dbo.") + table_, QStringLiteral("NEW"));
        gData.brt_ExecSQL(1);
        sg_ClearSQL();
        // Each line of the document once, however often the cage lists
        // its item.
        std::set<int> taken;
        bool first = true;
        for (items.First(); !items.Eof(); items.Next()) {
            int row = 0;
            for (lines_.First(); !lines_.Eof(); lines_.Next(), ++row) {
                if (slp_Text(lines_, "StockCode") != slp_Text(items, "StockCode") ||
                    slp_Text(lines_, "LinkCode") != slp_Text(items, "LinkCode") || !taken.insert(row).second)
                    continue;
                sg_AddSQL(insertLine(table_, cage.description, lines_), first ? QStringLiteral("NEW") : QString());
                first = false;
            }
        }
        if (taken.empty()) return;
        if (!gData.brt_ExecSQL(1)) return;
        clearPrintVars();
        gSlipDirectPrint = QStringLiteral("Y");
        if (cage.code.trimmed() != sfbrt_GetParamValue(QStringLiteral("TIL"), 93).trimmed()) return;
        if (print(cage)) audit();
    }

    const QString& table() const { return table_; }

private:
    // The report on the cage's printer; the user's printer stays the slips'.
    bool print(const Cage& cage) {
        ReportRequest r = sr_SessionRequest(QStringLiteral("TIL"), QStringLiteral("U_SLIP_CAGE01"));
        r.outputType = QStringLiteral("D");
        r.directPrint = QStringLiteral("Y");
        r.docNo = job_.docNo;
        r.context.printer = cage.printer;
        r.data[0] = ReportDataSource::workTable(table_, QStringLiteral(" ORDER BY [RecID]"));
        return sr_PrintRequest(r).ok();
    }

    // The audit row of the printed slip.
    void audit() {
        TSysPrintAudit a;
        a.Prepare();
        a.CO = gCO;
        a.Branch = gBranch;
        a.TxTp = job_.txTp;
        a.DocNo = job_.prtDocNo.isEmpty() ? job_.docNo : job_.prtDocNo;
        a.ModCode = QStringLiteral("POS");
        a.Comment = QStringLiteral("[SysDocPrintControl] - Print Cage Dispatching Slip");
        a.DTODate = sg_GetDate(0);
        a.DTOTime = sg_GetTime();
        a.DTOUser = gUserCode;
        a.DTOMacID = gMacID;
        if (a.GenerateSQL() != QLatin1String("0")) return;
        sg_AddSQL(a.ReturnSQL, QStringLiteral("NEW"));
        gData.brt_ExecSQL(1);
        sg_ClearSQL();
    }

    const CageSlipJob& job_;
    BrtQuery& lines_;
    QString table_;
};

}  // namespace

bool scage_PrintCages(const CageSlipJob& job) {
    BrtQuery lines(QStringLiteral("qryCageDocument"), &gData.Brantel);
    BrtQuery cages(QStringLiteral("qryCageCodes"), &gData.Brantel);
    BrtQuery items(QStringLiteral("qryCageItems"), &gData.Brantel);
    if (!readDocument(lines, job) || lines.Eof()) return true;
    if (!readCages(cages) || cages.Eof()) return true;
    CagePrint print(job, lines);
    if (!print.createTable()) return true;
    for (; !cages.Eof(); cages.Next()) {
        const Cage cage{slp_Text(cages, "CageCode"), slp_Text(cages, "Description"), slp_Text(cages, "NetPrinter")};
        if (readCageItems(items, cage.code) && !items.Eof()) print.printCage(cage, items);
    }
    print.dropTable();
    return true;
}

BRT_PRINTS(SysCagePrint) {
    prt_RegisterSlip(QStringLiteral("CAGES"), SlipKind::Other, [](const SlipJob& j) {
        SlipResult r;
        r.printed = scage_PrintCages({j.branch, j.txTp, j.docNo, j.docNo});
        return r;
    });
}
