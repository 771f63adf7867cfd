/*
 * Builds INSERT statements for demo dispatch notes and delivery trip sheets and hands them one by
 * one to the caller's sink. The dispatch rows are derived inside the database by INSERT ... SELECT
 * from the sales documents, so those must already be loaded. The trip sheets come from a fixed
 * table in the code, dated back from the context's today. The dispatch headers name driver E01,
 * whose employee row the trip sheet generator inserts.
 */
#include "demo/DemoDispatch.h"

#include "demo/DemoSql.h"

namespace brt::demo {

namespace {

// Year first and zero padded, so dates compared as text still fall in day order.
QString d(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

// A dispatch note of every chosen invoice: its number (from the invoice's
// row number), date, the source it was raised from, the share of each
// line's quantity it dispatches and what was dispatched before it.
struct Note {
    int no;
    // Pasted into the SQL as it stands, so the value brings its own brackets and quotes.
    const char* status;  // the invoices it is raised for
    const char* date;    // SQL: the invoice's date or today
    const char* source;
    // Being an expression on D, it works only in the detail statement, which joins the invoice
    // lines.
    const char* qty;     // SQL on the invoice line D
    const char* before;
};

}  // namespace

void generateDispatch(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database == QLatin1String("wholesale")) return;
    // The filter below is shared by the invoice, header and detail inserts, so each of them must
    // give DOCHeader the alias H.
    const QString today = sqlText(d(ctx.today)), since = sqlText(d(ctx.today.addDays(-45)));
    // The account sales of the last six weeks (each from its own branch's
    // stock): every third one still open, every third partly dispatched,
    // the rest closed.
    const QString chosen = QStringLiteral("H.CO = '01' AND H.TxTp = 'POSASL' AND H.TranDate >= %1 AND H.SourceBranch = H.Branch").arg(since);
    // RecID 12 gives O, 13 gives P and 14 gives C. The same expression later selects the invoices
    // for each note, which keeps the notes in step with the stored status.
    const QString status = QStringLiteral("CASE H.RecID % 3 WHEN 0 THEN 'O' WHEN 1 THEN 'P' ELSE 'C' END");
    sink(QStringLiteral("INSERT INTO DEBDispInv (CO, Branch, Account, Name, TxTp, DocNo, DocDate, Status) SELECT H.CO, H.Branch, "
                        "H.Account, H.Name, H.TxTp, H.DocNo, H.TranDate, %1 FROM DOCHeader H WHERE %2")
             .arg(status, chosen));
    // For a closed invoice line of 5, note 1 dispatches 2 and note 2 the other 3, with 2 counted
    // as dispatched before it. A partly dispatched invoice stops after note 1.
    const Note notes[] = {
        {1, "('P','C')", "H.TranDate", "POSASL", "FLOOR(D.Quantity / 2)", "0"},
        {2, "('C')", "today", "POSASL", "D.Quantity - FLOOR(D.Quantity / 2)", "FLOOR(D.Quantity / 2)"},
        // A note raised from a credit on the invoice: the dispatch list leaves it out.
        {3, "('O','P','C')", "H.TranDate", "POSART", "D.Quantity", "0"},
    };
    for (const Note& n : notes) {
        // The last digit is the note's own number, so notes of one invoice never clash: RecID 14
        // gives 900141 and 900142. This holds while the note numbers stay below 10.
        const QString no = QStringLiteral("CAST(900000 + H.RecID * 10 + %1 AS nvarchar(15))").arg(n.no);
        // The word today is a marker swapped for the quoted date; other values are used as SQL
        // column expressions.
        const QString date = QLatin1String(n.date) == QLatin1String("today") ? today : QLatin1String(n.date);
        QString where = chosen + QStringLiteral(" AND ") + status + QStringLiteral(" IN ") + QLatin1String(n.status);
        if (n.no == 3) where += QStringLiteral(" AND H.RecID % 5 = 0");
        sink(QStringLiteral("INSERT INTO DEBDispHdr (CO, Branch, TxTp, DispatchNo, DispatchDate, Account, Name, InvTxTp, InvDocNo, "
                            "DocNo, DispDate, SourceTxTp, SourceDocNo, Driver, Vehicle, DTODate, DTOTime, DTOUser) SELECT H.CO, "
                            "H.Branch, H.TxTp, %1, %2, H.Account, H.Name, H.TxTp, H.DocNo, H.DocNo, %2, %3, H.DocNo, N'E01', "
                            "N'KHW 101 WC', %2, N'10:00:00', N'SYSTEM' FROM DOCHeader H WHERE %4")
                 .arg(no, date, sqlText(QLatin1String(n.source)), where));
        // With quantity 5 and 10 units, note 1 stores 20 now, 20 in total and a balance of 30;
        // note 2 stores 30, 50 and 0. The brackets around %2 matter because note 2's expression is
        // a subtraction. Lines with nothing to dispatch are dropped: a quantity of 1 halves to 0,
        // so it appears on note 2 only.
        sink(QStringLiteral("INSERT INTO DEBDispDet (CO, Branch, Account, DispatchNo, [LineNo], StockCode, LinkCode, Description1, "
                            "Description2, QtyOrdered, QtyDispatched, WH, TxTp, DocNo, Quantity, Units, InvQty, DispatchQty, "
                            "DispatchBalance, SQMBox) SELECT H.CO, H.Branch, H.Account, %1, D.[LineNo], D.StockCode, D.LinkCode, "
                            "D.Description1, D.Description2, D.Quantity, %2, CASE WHEN D.StockCode LIKE 'TIM%%' AND H.Branch = '01' THEN "
                            "'011' WHEN D.Wh <> '' THEN D.Wh ELSE H.Branch END, H.TxTp, H.DocNo, (%2) * D.Units, D.Units, D.Quantity * "
                            "D.Units, (%3 + %2) * D.Units, (D.Quantity - (%3 + %2)) * D.Units, CASE WHEN D.[LineNo] % 2 = 0 THEN 4 ELSE 0 END FROM DOCHeader H "
                            "JOIN DOCDetails D ON D.CO = H.CO AND D.Branch = H.Branch AND D.TxTp = H.TxTp AND D.DocNo = H.DocNo "
                            "WHERE %4 AND %2 > 0")
                 .arg(no, QLatin1String(n.qty), QLatin1String(n.before), where));
    }
}

void generateTripSheets(const GenContext& ctx, const StatementSink& sink) {
    if (ctx.database == QLatin1String("wholesale")) return;
    sink(QStringLiteral("INSERT INTO FLTEmployees (CO, EmplNo, FirstName, Surname) VALUES (N'01', N'E01', N'Sipho', N'Dlamini'), "
                        "(N'01', N'E02', N'Mary-Anne', N'O''Connor'), (N'01', N'E03', N'Johan', N'Visser')"));
    // branch, number, type, age, time, vehicle, driver, kilometres, status,
    // and the lines: document, pallets out and back.
    struct Line {
        const char* docNo;
        int out, back;
    };
    // The kilometre readings are held as text, which lets a sheet carry one typed with a space and
    // a unit.
    struct Sheet {
        const char *branch, *no, *type;
        int age;
        const char *time, *vehicle, *driver, *startKm, *endKm, *status;
        std::vector<Line> lines;
    };
    // TS1001 occurs in both branches, so a sheet is identified by branch and number together.
    // TS1004 has no lines, and its driver E09 is not among the employees inserted above.
    const Sheet sheets[] = {
        {"01", "TS1001", "D", 0, "07:30", "KHW 101 WC", "E01", "120450", "120631", "9", {{"DN4101", 4, 1}, {"DN4102", 2, 0}, {"DN4103", 6, 2}}},
        {"01", "TS1002", "D", 1, "08:15", "KHW 204 WC", "E02", "88010", "88102", "9", {{"DN4110", 1, 1}}},
        {"01", "TS1003", "C", 0, "13:00", "KHW 101 WC", "E01", "120631", "120700", "0", {{"DN4120", 3, 0}}},
        {"01", "TS1004", "D", 3, "09:00", "KHW 318 WC", "E09", "45200", "45290", "9", {}},
        {"02", "TS1001", "D", 0, "07:45", "KHW 318 WC", "E03", "45290", "45388", "9", {{"DN5101", 5, 3}, {"DN5102", 1, 0}}},
        {"02", "TS1005", "D", 6, "10:30", "KHW 204 WC", "E02", "87 650 km", "87720", "9", {{"DN5110", 2, 2}}},
    };
    for (const Sheet& s : sheets) {
        // The multi-string arg takes at most nine values, so the tenth needs a second call, which
        // fills the lowest marker left, %10.
        sink(QStringLiteral("INSERT INTO DELTripSheetHead (CO, Branch, SheetNo, SheetType, TranDate, TranTime, RegNo, Driver, StartKM, "
                            "EndKM, Status) VALUES (N'01', %1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                 .arg(sqlText(QLatin1String(s.branch)), sqlText(QLatin1String(s.no)), sqlText(QLatin1String(s.type)),
                      sqlText(d(ctx.today.addDays(-s.age))), sqlText(QLatin1String(s.time)), sqlText(QLatin1String(s.vehicle)),
                      sqlText(QLatin1String(s.driver)), sqlText(QLatin1String(s.startKm)), sqlText(QLatin1String(s.endKm)))
                 .arg(sqlText(QLatin1String(s.status))));
        // The branch is repeated on each line to tie it to the right sheet. The chained arg calls
        // fill %4 and then %5, so pallets out must come before pallets back.
        for (const Line& l : s.lines)
            sink(QStringLiteral("INSERT INTO DELTripSheetDetl (CO, Branch, SheetNo, DocNo, TxTp, Comment, OutPallCnt, RetnPallCnt) "
                                "VALUES (N'01', %1, %2, %3, N'DEBDSP', N'Delivered', %4, %5)")
                     .arg(sqlText(QLatin1String(s.branch)), sqlText(QLatin1String(s.no)), sqlText(QLatin1String(l.docNo)))
                     .arg(l.out)
                     .arg(l.back));
    }
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoDispatch) {
    // The first table list holds what the generator inserts into, the second what its SELECTs
    // read. Keep both in step with the SQL.
    registerGenerator({"dispatch", &generateDispatch, {"company"}, {"DEBDispDet", "DEBDispHdr", "DEBDispInv"}, {"DOCDetails", "DOCHeader"}});
    // The last list is empty because the rows come from literals, not from other tables.
    registerGenerator({"trip_sheets", &generateTripSheets, {"company"}, {"DELTripSheetDetl", "DELTripSheetHead", "FLTEmployees"}, {}});
}
