#pragma once
// What the VAT201 calculation and its drill-downs share: the run's range
// (company, source branch, dates and their periods), the main extraction
// by return field, the line amounts worked out of its rows, the reads of
// the drill-downs, the range handed to a drill-down through the return
// area, and the look of heading and total rows in their grids.
//
// A VAT return is the vendor's, for its tax periods: the sales documents
// and the ledger are read for the whole company over the whole periods
// that hold the two dates; only the creditor documents follow the source
// branch and the dates themselves. Each drill-down reads what its line
// reads, so a line and the lists behind it count the same documents.
#include "core/db/ResultSet.h"

#include <QColor>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class BrtGrid;
class QWidget;

struct Vat201Range {
    QString co, branch, from, to;  // branch "*ALL*" for all; dates "yyyy/mm/dd"
    int apFrom = 0, apTo = 0;
};

// The transaction-type groups of the extraction, quoted for IN / NOT IN.
inline constexpr const char* kVat201SalesDocs = "('POSASL','POSART','POSCSH','POSCSR','DEBMIN','DEBMCR')";
inline constexpr const char* kVat201NotLedger =
    "('POSASL','POSART','POSCSH','POSCSR','STKRTD','STKGRV','DEBMIN','DEBMCR','CRDINV','CRDDBN','CRDINN','CRDDBI','CRDCLM',"
    "'CRDDBT','CRDDIS','CRDDRV','CRDJCR','CRDJDR','CRDINT')";
inline constexpr const char* kVat201CreditorDocs =
    "('CRDINV','CRDDBN','CRDCLM','CRDDBT','CRDDIS','CRDDRV','CRDJCR','CRDJDR','CRDINN','CRDDBI','CRDINT')";

// " WHERE <alias>CO = co", the branch on <alias>SourceBranch unless "*ALL*",
// the dates on <alias>TranDate, both ends inclusive: the creditor documents.
QString vat201_Where(const Vat201Range& r, const QString& alias);
// " WHERE <alias>CO = co AND <alias>AP BETWEEN apFrom AND apTo" (the periods
// quoted, or as numbers): the sales documents and the ledger.
QString vat201_Periods(const Vat201Range& r, const QString& alias, bool quoted = true);
// "(SELECT GLAccNo FROM GLGAccMaster WHERE CO = co AND AccType IN ('I','O'))"
QString vat201_IncomeAccounts(const QString& co);
// The main extraction: one row per return field ("10" taxable sales, "11"
// other output VAT, "13" expenses, "12" exempt sales, "15" creditor
// documents), VAT code and type, with the signed Excl, VAT and Incl.
QString vat201_MainExtract(const Vat201Range& r);
// The tables the main extraction reads, as its error names them.
inline constexpr const char* kVat201ExtractTables = "DOCHeader, GLGAccTxans and CRDTxans";
// Line OZ: journals on income accounts with VAT code "O8" or "Z".
QString vat201_ZeroRatedJournals(const Vat201Range& r);

struct Vat201Amounts {
    double excl = 0, vat = 0, incl = 0;
    void add(double x, double v, double i) { excl += x, vat += v, incl += i; }
};
struct Vat201Row {
    QString field, vatCode, txTp;
    Vat201Amounts amounts;
};
std::vector<Vat201Row> vat201_Rows(const brt::db::ResultSet& rs);
// A VAT code with the standard-rate meaning ("S" or blank).
bool vat201_StandardCode(const QString& vatCode);

// The amounts of the lines the extraction sets, by VAT201 code: "OS",
// "O2", "IS" always; "O1" .. "O7" when their exclusive amount is not 0
// (the ledger's own amounts, debit positive).
std::map<QString, Vat201Amounts> vat201_LineAmounts(const std::vector<Vat201Row>& rows);
// The line of a VAT201 code counts as output VAT ("S", "Z", "O" first).
bool vat201_OutputCode(const QString& code);

// One line of the return's page.
struct Vat201Line {
    int seq = 0;
    QString type;  // "A", "C", "Z" the output, input and payable headings; "B" an output line, "D" an input line
    QString code, desc, sars;
    Vat201Amounts amounts;
};
// The headings, then the lines of each row of the layout (vcSysVATCodes:
// VATCode, VATDesc, SARSVATCode, SeqNo) with their amounts; the headings
// carry the totals: output, input, and output less input.
std::vector<Vat201Line> vat201_ReturnLines(const brt::db::ResultSet& layout, const std::map<QString, Vat201Amounts>& amounts);
// The VAT Summary page from the postings of the two VAT accounts (AP,
// GLAccNo, TxTp, VATCode, VAT, ordered by period and account): each
// posting with its account's name and its type's description, a total row
// at each change of account (running totals, Look 1), and the payable VAT
// (Look 2). Throws DbError when a name cannot be read.
brt::db::ResultSet vat201_SummaryPage(const brt::db::ResultSet& postings, const QString& inputAccount);

// The range to a drill-down and back: gRetText06 and 07 the dates,
// gRetText10 the branch, gRetInteger01 and 02 the periods; the company is
// the session's.
void vat201_PutRange(const Vat201Range& r);
Vat201Range vat201_TakeRange();

// The ledger list of a mode of TfrmRCR042C for a type and a line code,
// over the company's periods:
// "01" the journals of line OZ, "06" the ledger rows of an output code
// line, "02" the rows of a type (an input line's expenses, an output line's
// other income), "03" the cash-book postings, "04" the till payouts.
QString vat201_LedgerList(const QString& mode, const Vat201Range& r, const QString& txTp, const QString& vatCode);
// The document list of TfrmRCR042A: mode "02" the exempt parts, any other
// the taxable parts, of the documents of one type in the company's periods
// (those its breakdown row sums).
QString vat201_DocumentList(const QString& mode, const Vat201Range& r, const QString& txTp);

// Reads on the company database: false after "SQL Error on Table: " +
// table + " :-", a line break and the server's message under the program
// and routine.
bool vat201_Open(brt::db::ResultSet& rows, const QString& sql, const QString& table, const QString& program, const QString& routine);

// Row looks of a grid: a row the function gives a colour is painted with
// it, in bold when asked.
struct Vat201Look {
    QColor background;
    bool bold = false;
};
void vat201_SetRowLook(BrtGrid& grid, std::function<Vat201Look(int dataRow)> look);
inline const QColor kVat201Yellow{0xFF, 0xFF, 0x00};
inline const QColor kVat201Heading{0xFF, 0xF1, 0xBF};
inline const QColor kVat201Total{0xEA, 0xF4, 0xEA};
inline const QColor kVat201AccountTotal{0xFF, 0xEC, 0xA8};
inline const QColor kVat201Return{0xFF, 0xEA, 0xEA};
