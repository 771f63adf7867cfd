#include "printing/support/SlipBook.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/RecordClasses.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "printing/RawPrintTarget.h"
#include "printing/SysDocPrintCall.h"
#include "printing/SysDocPrintReaders.h"
#include "printing/support/EscPosDecoder.h"
#include "printing/support/SlipFixture.h"
#include "reporting/procedures/EmbeddedProcedures.h"
#include "support/SessionFixture.h"
#include "tilldb/SysTillDBMods.h"
#include "tilldb/TillCatalogue.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <memory>

namespace slipbook {

namespace {

const QString kCompany = QStringLiteral("slipbook");

// The till documents' tables and the masters the slips read, as the till
// catalogue declares them.
const char* const kCatalogueTables[] = {"DOCHeader",  "DOCDetails",    "DOCPayments", "POSVouchers",  "POSPayOuts",
                                        "POSTillMaster", "SYSSalesReps", "STKMaster",  "STKKitMaster", "STKBinLoc",
                                        "SYSCodeMaster", "DEBMaster",    "POSVIPTxan", "SYSDefForms",  "SYSUserForms",
                                        "SYSForms",      "SYSMessage",   "SYSRepImages"};

// What the company database holds beside them.
const char* const kOwnTables[] = {
    "ALTER TABLE STKKitMaster ADD KitPrintPrice nvarchar(1) NOT NULL DEFAULT 'N'",
    "ALTER TABLE STKKitMaster ADD KitPriceIncl float NOT NULL DEFAULT 0",
    "CREATE TABLE STKSerialMst (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, CO nvarchar(10) NOT NULL DEFAULT '', "
    "Branch nvarchar(10) NOT NULL DEFAULT '', StockCode nvarchar(25) NOT NULL DEFAULT '', LinkCode nvarchar(25) NOT NULL "
    "DEFAULT '', SerialNo nvarchar(50) NOT NULL DEFAULT '', DebAccount nvarchar(10) NOT NULL DEFAULT '', DebDocNo "
    "nvarchar(15) NOT NULL DEFAULT '', DocTxTp nvarchar(6) NOT NULL DEFAULT '')",
    "CREATE TABLE POSVIPProgress (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, SeqNo int NOT NULL DEFAULT 0, Description "
    "nvarchar(50) NOT NULL DEFAULT '', Level int NOT NULL DEFAULT 0, MaxLevel int NOT NULL DEFAULT 0)",
    "CREATE TABLE SYSPrintAudit (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, CO nvarchar(10) NOT NULL DEFAULT '', Branch "
    "nvarchar(10) NOT NULL DEFAULT '', TxTp nvarchar(6) NOT NULL DEFAULT '', DocNo nvarchar(20) NOT NULL DEFAULT '', PrtTxTp "
    "nvarchar(6) NOT NULL DEFAULT '', PrtDocNo nvarchar(20) NOT NULL DEFAULT '', ModCode nvarchar(3) NOT NULL DEFAULT '', "
    "Comment nvarchar(250) NOT NULL DEFAULT '', DTODate nvarchar(10) NOT NULL DEFAULT '', DTOTime nvarchar(8) NOT NULL DEFAULT "
    "'', DTOUser nvarchar(10) NOT NULL DEFAULT '', DTOMacID nvarchar(20) NOT NULL DEFAULT '')",
    "CREATE TABLE POSTillCCYTxans (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, CO nvarchar(10) NOT NULL DEFAULT '', Branch "
    "nvarchar(10) NOT NULL DEFAULT '', TillNo nvarchar(5) NOT NULL DEFAULT '', TxTp nvarchar(6) NOT NULL DEFAULT '', DocNo "
    "nvarchar(15) NOT NULL DEFAULT '', CCYCode nvarchar(5) NOT NULL DEFAULT '', CCYAmount float NOT NULL DEFAULT 0)",
    "CREATE TABLE DEBDispHdr (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, CO nvarchar(10) NOT NULL DEFAULT '', Branch "
    "nvarchar(10) NOT NULL DEFAULT '', Account nvarchar(20) NOT NULL DEFAULT '', Name nvarchar(50) NOT NULL DEFAULT '', DocNo "
    "nvarchar(15) NOT NULL DEFAULT '', DispatchNo nvarchar(15) NOT NULL DEFAULT '', DispDate nvarchar(10) NOT NULL DEFAULT '', "
    "DTOTime nvarchar(8) NOT NULL DEFAULT '', Address1 nvarchar(40) NOT NULL DEFAULT '', Address2 nvarchar(40) NOT NULL "
    "DEFAULT '', Address3 nvarchar(40) NOT NULL DEFAULT '', Address4 nvarchar(40) NOT NULL DEFAULT '', WH nvarchar(5) NOT "
    "NULL DEFAULT '', Notes nvarchar(250) NOT NULL DEFAULT '')",
    "CREATE TABLE DEBDispDet (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, CO nvarchar(10) NOT NULL DEFAULT '', Branch "
    "nvarchar(10) NOT NULL DEFAULT '', Account nvarchar(20) NOT NULL DEFAULT '', DispatchNo nvarchar(15) NOT NULL DEFAULT '', "
    "StockCode nvarchar(25) NOT NULL DEFAULT '', LinkCode nvarchar(25) NOT NULL DEFAULT '', Description1 nvarchar(150) NOT "
    "NULL DEFAULT '', Quantity float NOT NULL DEFAULT 0)",
    "CREATE TABLE STKCageMst (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, CO nvarchar(10) NOT NULL DEFAULT '', Branch "
    "nvarchar(10) NOT NULL DEFAULT '', CageCode nvarchar(10) NOT NULL DEFAULT '', Description nvarchar(50) NOT NULL DEFAULT "
    "'', NetPrinter nvarchar(100) NOT NULL DEFAULT '')",
    "CREATE TABLE STKCageItems (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, CO nvarchar(10) NOT NULL DEFAULT '', Branch "
    "nvarchar(10) NOT NULL DEFAULT '', CageCode nvarchar(10) NOT NULL DEFAULT '', StockCode nvarchar(25) NOT NULL DEFAULT "
    "'', LinkCode nvarchar(25) NOT NULL DEFAULT '')",
    "CREATE TABLE SysWH (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, CO nvarchar(10) NOT NULL DEFAULT '', Branch "
    "nvarchar(10) NOT NULL DEFAULT '', WH nvarchar(5) NOT NULL DEFAULT '', WHName nvarchar(50) NOT NULL DEFAULT '', "
    "WHAddress1 nvarchar(40) NOT NULL DEFAULT '', WHAddress2 nvarchar(40) NOT NULL DEFAULT '', WHAddress3 nvarchar(40) NOT "
    "NULL DEFAULT '', WHAddress4 nvarchar(40) NOT NULL DEFAULT '', WHTel nvarchar(20) NOT NULL DEFAULT '', WHFax "
    "nvarchar(20) NOT NULL DEFAULT '', WHEMail nvarchar(50) NOT NULL DEFAULT '', WHImageCode nvarchar(20) NOT NULL DEFAULT "
    "'')",
    "CREATE TABLE DEBTxan (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, CO nvarchar(10) NOT NULL DEFAULT '', Branch "
    "nvarchar(10) NOT NULL DEFAULT '', Account nvarchar(20) NOT NULL DEFAULT '', TxTp nvarchar(6) NOT NULL DEFAULT '', DocNo "
    "nvarchar(15) NOT NULL DEFAULT '', TranDate nvarchar(10) NOT NULL DEFAULT '', AP int NOT NULL DEFAULT 0, DrCr "
    "nvarchar(1) NOT NULL DEFAULT 'D', Amount float NOT NULL DEFAULT 0)",
    "CREATE TABLE SysReports (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, CO nvarchar(10) NOT NULL DEFAULT '', RepName "
    "nvarchar(20) NOT NULL DEFAULT '', Description nvarchar(100) NOT NULL DEFAULT '', Template nvarchar(255) NOT NULL DEFAULT "
    "'', ReportTemplate varbinary(max) NULL, SQL01 nvarchar(max) NOT NULL DEFAULT '', SQL02 nvarchar(max) NOT NULL DEFAULT "
    "'', SQL03 nvarchar(max) NOT NULL DEFAULT '', SQL04 nvarchar(max) NOT NULL DEFAULT '', SQL05 nvarchar(max) NOT NULL "
    "DEFAULT '', OrderBy01 nvarchar(500) NOT NULL DEFAULT '', OrderBy02 nvarchar(500) NOT NULL DEFAULT '', OrderBy03 "
    "nvarchar(500) NOT NULL DEFAULT '', OrderBy04 nvarchar(500) NOT NULL DEFAULT '', OrderBy05 nvarchar(500) NOT NULL DEFAULT "
    "'', GroupBy01 nvarchar(500) NOT NULL DEFAULT '', GroupBy02 nvarchar(500) NOT NULL DEFAULT '', GroupBy03 nvarchar(500) "
    "NOT NULL DEFAULT '', GroupBy04 nvarchar(500) NOT NULL DEFAULT '', GroupBy05 nvarchar(500) NOT NULL DEFAULT '')",
};

const char* const kCommonTables[] = {
    "CREATE TABLE vcSysTxTp (RecID int IDENTITY(1,1) NOT NULL PRIMARY KEY, Suite nvarchar(20) NOT NULL DEFAULT '', TxTp "
    "nvarchar(6) NOT NULL DEFAULT '', TxTpDesc nvarchar(50) NOT NULL DEFAULT '', DrCr nvarchar(1) NOT NULL DEFAULT '', "
    "ApplyTax nvarchar(1) NOT NULL DEFAULT '', AllowDiscount nvarchar(1) NOT NULL DEFAULT '', AllowGL nvarchar(1) NOT NULL "
    "DEFAULT '', TxTpType nvarchar(1) NOT NULL DEFAULT '')",
    "INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc) VALUES ('BRANTEL', 'POSCSH', 'Cash Sale     ')",
    "INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc) VALUES ('BRANTEL', 'POSCSR', 'Cash Refund   ')",
    "INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc) VALUES ('BRANTEL', 'POSASL', 'Account Sale  ')",
    "INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc) VALUES ('BRANTEL', 'POSART', 'Account Return')",
};

// The masters every slip test starts from.
const char* const kMasters[] = {
    "INSERT INTO POSTillMaster (CO, Branch, TillNo, Name) VALUES ('01', '01', '001', 'Thandi Mokoena  ')",
    "INSERT INTO POSTillMaster (CO, Branch, TillNo, Name) VALUES ('01', '01', '012', 'Pieter Naude')",
    "INSERT INTO POSTillMaster (CO, Branch, TillNo, Name) VALUES ('01', '02', '001', 'Riverside Till 1')",
    "INSERT INTO SYSSalesReps (CO, Branch, RepCode, RepName) VALUES ('01', '01', 'R01', 'Sipho Dlamini  ')",
    "INSERT INTO SYSSalesReps (CO, Branch, RepCode, RepName) VALUES ('01', '01', 'R02', 'Anna Botha')",
    "INSERT INTO DEBMaster (CO, Branch, Account, Name) VALUES ('01', '01', 'ABE001', 'Abel & Sons Builders')",
    "INSERT INTO STKMaster (CO, Branch, StockType, StockCode, LinkCode, Description1, QtyDecimal, SerialTrack, KitFunction, "
    "KitPrint, TileItem) VALUES ('01', '01', 'S', 'HAM01', '', 'Claw hammer 450g', 0, 'N', 'N', 'N', 'N')",
    "INSERT INTO STKMaster (CO, Branch, StockType, StockCode, LinkCode, Description1, QtyDecimal, SerialTrack, KitFunction, "
    "KitPrint, TileItem) VALUES ('01', '01', 'S', 'SAND01', '', 'Plaster sand per kg', 3, 'N', 'N', 'N', 'N')",
    "INSERT INTO STKMaster (CO, Branch, StockType, StockCode, LinkCode, Description1, QtyDecimal, SerialTrack, KitFunction, "
    "KitPrint, TileItem) VALUES ('01', '01', 'S', 'DRILL01', '', 'Impact drill 750W', 0, 'Y', 'N', 'N', 'N')",
    "INSERT INTO STKMaster (CO, Branch, StockType, StockCode, LinkCode, Description1, QtyDecimal, SerialTrack, KitFunction, "
    "KitPrint, TileItem) VALUES ('01', '01', 'T', 'TILE01', '', 'Floor tile 600x600 grey', 2, 'N', 'N', 'N', 'Y')",
    "INSERT INTO STKMaster (CO, Branch, StockType, StockCode, LinkCode, Description1, QtyDecimal, SerialTrack, KitFunction, "
    "KitPrint, TileItem) VALUES ('01', '01', 'K', 'KIT01', '', 'Deck repair kit', 0, 'N', 'Y', 'Y', 'N')",
    "INSERT INTO STKMaster (CO, Branch, StockType, StockCode, LinkCode, Description1, QtyDecimal, SerialTrack, KitFunction, "
    "KitPrint, TileItem) VALUES ('01', '01', 'S', 'SCREW01', '', 'Deck screws 50mm box', 0, 'N', 'N', 'N', 'N')",
    "INSERT INTO STKMaster (CO, Branch, StockType, StockCode, LinkCode, Description1, QtyDecimal, SerialTrack, KitFunction, "
    "KitPrint, TileItem) VALUES ('01', '01', 'S', 'OIL01', '', 'Deck oil 1L', 0, 'N', 'N', 'N', 'N')",
    "INSERT INTO STKKitMaster (CO, Branch, StockCode, KitStockCode, KitLinkCode, KitQty) VALUES ('01', '01', 'KIT01', "
    "'SCREW01', '', 2)",
    "INSERT INTO STKKitMaster (CO, Branch, StockCode, KitStockCode, KitLinkCode, KitQty) VALUES ('01', '01', 'KIT01', "
    "'OIL01', '', 1)",
    "INSERT INTO SysWH (CO, Branch, WH, WHName) VALUES ('01', '01', 'W1', 'Main yard warehouse stores')",
};

QString sqlValue(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return sg_SqlNumber(v.toDouble());
    default:
        return sg_Quoted(v.toString());
    }
}

void setValue(Values& values, const QString& column, const QVariant& value) {
    for (auto& v : values)
        if (v.first.compare(column, Qt::CaseInsensitive) == 0) {
            v.second = value;
            return;
        }
    values.emplace_back(column, value);
}

double round2(double v) { return std::round(v * 100.0) / 100.0; }

void connect(const QString& folder) {
    gCommonConnector = QStringLiteral("SQLITE");
    gCommonHost = folder;
    gCommonDBName = QStringLiteral("common");
    cData.ConnectDB_Common();
    gData.ConnectDB_BRT(QStringLiteral("SQLITE"), folder, QStringLiteral("N"), QString(), QString(), kCompany);
}

void build(const QString& folder) {
    sg_ResetSession();
    sg_CreateDataModules();
    fixture::makeDatabaseFile(folder, kCompany);
    fixture::makeDatabaseFile(folder, QStringLiteral("common"));
    connect(folder);
    const auto& cat = brt::tilldb::tillCatalogue();
    for (const char* t : kCatalogueTables) {
        const auto* list = cat.listOf(QLatin1String(t));
        if (!list) throw std::runtime_error(std::string("no catalogue list for ") + t);
        gData.Brantel.Execute(brt::tilldb::tillCreateTableText(*list, cat.declaredName(QLatin1String(t))));
    }
    for (const char* s : kOwnTables) gData.Brantel.Execute(QLatin1String(s));
    for (const char* s : kMasters) gData.Brantel.Execute(QLatin1String(s));
    for (const char* s : kCommonTables) cData.BrantelCommon.Execute(QLatin1String(s));
    // The cage slip's template, as the demo installs the program's own.
    QFile f(QString::fromLocal8Bit(qgetenv("BRT_SOURCE_DIR")) + QStringLiteral("/reports/documents/U_SLIP_CAGE01.json"));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("reports/documents/U_SLIP_CAGE01.json is missing");
    gData.Brantel.Execute(QStringLiteral("INSERT INTO SysReports (CO, RepName, Description, Template, ReportTemplate) VALUES "
                                         "('01', 'U_SLIP_CAGE01', 'Cage dispatching slip', 'U_SLIP_CAGE01.json', 0x") +
                          QString::fromLatin1(f.readAll().toHex()) + QStringLiteral(")"));
    sg_CreateDataModules();
    sg_ResetSession();
}

// The built company, once per test program.
QString builtFolder() {
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        auto made = std::make_unique<QTemporaryDir>();
        build(made->path());
        dir = std::move(made);
    }
    return dir->path();
}

}  // namespace

void insertRow(const QString& table, const Values& values) {
    QStringList columns, texts;
    for (const auto& v : values) {
        columns << QLatin1Char('[') + v.first + QLatin1Char(']');
        texts << sqlValue(v.second);
    }
    gData.Brantel.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                          QStringLiteral(") VALUES (") + texts.join(QStringLiteral(", ")) + QStringLiteral(")"));
}

void exec(const QStringList& statements) {
    for (const QString& s : statements) gData.Brantel.Execute(s);
}

QStringList rows(const QString& sql) { return fixture::rows(gData.Brantel, sql); }

void addDocument(const Doc& d) {
    const bool cash = d.txTp == QLatin1String("POSCSH") || d.txTp == QLatin1String("POSCSR");
    const Values key = {{"CO", "01"}, {"Branch", "01"}, {"TxTp", d.txTp}, {"DocNo", d.docNo}};
    double excl = 0, vat = 0, incl = 0, discount = 0;
    int lineNo = 0;
    for (const Line& l : d.lines) {
        const double total = round2(l.qty * l.priceIncl);
        const double totalExcl = round2(total / 1.15);
        Values v = key;
        const Values more = {{"TillNo", d.tillNo},
                             {"Account", d.account},
                             {"TranDate", QLatin1String(kToday)},
                             {"LineNo", ++lineNo},
                             {"StockCode", l.stockCode},
                             {"LinkCode", ""},
                             {"Description1", l.description},
                             {"Description2", ""},
                             {"Quantity", l.qty},
                             {"Price", l.priceIncl},
                             {"PriceIncl", l.priceIncl},
                             {"PriceExcl", round2(l.priceIncl / 1.15)},
                             {"BasePrice", l.priceIncl},
                             {"DiscountType", ""},
                             {"DiscountValue", 0.0},
                             {"LineDiscount", 0.0},
                             {"VATRate", 15.0},
                             {"LineTotal", totalExcl},
                             {"LineTotalExcl", totalExcl},
                             {"LineTotalIncl", total},
                             {"LineVAT", round2(total - totalExcl)},
                             {"Weight", 0.0},
                             {"StockType", "S"},
                             {"Wh", "W1"},
                             {"SalesRep", ""},
                             {"PackSize", "EACH"},
                             {"Units", 1},
                             {"NoOfBox", 0},
                             {"Promotion", "N"},
                             {"PromotionType", ""},
                             {"PromotionCode", ""},
                             {"FreeLineInd", "N"},
                             {"BarCode", ""},
                             {"TileSize", ""}};
        v.insert(v.end(), more.begin(), more.end());
        for (const auto& s : l.set) setValue(v, s.first, s.second);
        // The totals follow the line's own figures when a test sets them.
        for (const auto& s : v) {
            if (s.first == QLatin1String("LineTotalIncl")) incl += s.second.toDouble();
            if (s.first == QLatin1String("LineTotalExcl")) excl += s.second.toDouble();
            if (s.first == QLatin1String("LineVAT")) vat += s.second.toDouble();
            if (s.first == QLatin1String("LineDiscount")) discount += s.second.toDouble();
        }
        insertRow(QStringLiteral("DOCDetails"), v);
    }
    incl = round2(incl);
    excl = round2(excl);
    vat = round2(vat);
    Values h = key;
    const Values more = {{"TillNo", d.tillNo},     {"Account", d.account},  {"Name", d.name},
                         {"TranDate", QLatin1String(kToday)}, {"TranTime", "10:15:00"}, {"SourceBranch", "01"},
                         {"TotalExcl", excl},      {"TotalVAT", vat},       {"TotalIncl", incl},
                         {"TotalLineDisc", round2(discount)},   {"RoundingUp", 0.0},     {"RoundingDown", 0.0},
                         {"Cash", cash ? incl : 0.0}, {"Cheques", 0.0},      {"CreditCards", 0.0},
                         {"Vouchers", 0.0},        {"Transfers", 0.0},      {"Wallets", 0.0},
                         {"TenderAmount1", 0.0},   {"TenderAmount2", 0.0},  {"TenderAmount3", 0.0},
                         {"TenderAmount4", 0.0},   {"Tendered", cash ? incl + d.change : 0.0},
                         {"TenderChange", d.change}, {"LoyaltyPnts", 0},     {"SalesRep", ""},
                         {"Reference", ""},        {"VATNumber", ""},       {"BaseType", ""},
                         {"BaseRef", ""},          {"LicenseNo", ""},       {"LicenseExpDate", ""},
                         {"UField3", ""},          {"UField4", ""},         {"CellPhone", ""},
                         {"Notes", ""}};
    h.insert(h.end(), more.begin(), more.end());
    for (const char* a : {"Address1", "Address2", "Address3", "Address4", "DeliveryAddress1", "DeliveryAddress2",
                          "DeliveryAddress3", "DeliveryAddress4"})
        h.emplace_back(QLatin1String(a), QString());
    for (const auto& s : d.set) setValue(h, s.first, s.second);
    insertRow(QStringLiteral("DOCHeader"), h);
    int payLine = 0;
    for (const Values& p : d.payments) {
        Values v = key;
        v.emplace_back(QStringLiteral("TillNo"), d.tillNo);
        v.emplace_back(QStringLiteral("LineNo"), ++payLine);
        for (const auto& s : p) setValue(v, s.first, s.second);
        insertRow(QStringLiteral("DOCPayments"), v);
    }
}

bool openDocument(const QString& txTp, const QString& docNo) {
    PrintJob job;
    job.branch = gBranch;
    job.txTp = txTp;
    job.docNo = docNo;
    SdpcCall c(job);
    c.lineOrder = QStringLiteral(" T0.[LineNo] ");
    return sdpc_Read_Document(c);
}

void setParam(const QString& code, int no, const QString& value) { slipfixture::setParam(code, no, value); }

void expectGolden(const QString& name, const QByteArray& bytes) { slipfixture::expectGolden(name, bytes); }

}  // namespace slipbook

void SlipBook::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    const QString from = slipbook::builtFolder();
    for (const QString& f : QDir(from).entryList({QStringLiteral("*.db")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(f), dir_.filePath(f)));
    sg_ResetSession();
    sg_CreateDataModules();
    slipbook::connect(dir_.path());
    brt_RegisterEmbeddedProcedures();
    sg_RecordedDialogs().clear();
    sg_RecordedErrors().clear();
    gParameters.clear();
    gSuite = QStringLiteral("BRANTEL");
    gModCode = QStringLiteral("POS");
    gCO = QStringLiteral("01");
    gBranch = QStringLiteral("01");
    gDebtorBranch = QStringLiteral("01");
    gStockBranch = QStringLiteral("01");
    gWorkTableSession = QStringLiteral("46");
    gUserCode = QStringLiteral("TILL01");
    gMacID = QStringLiteral("MILLBROOK-TILL1");
    gUserAccount = QStringLiteral("CASH");
    gUserPrinter = QLatin1String(slipbook::kPrinter);
    slipfixture::setLetterhead();
    gBRName = QStringLiteral("Kestrel Millbrook");
    gBRShortName = QStringLiteral("MILLBROOK");
    gBRFax = QString();
    gCCYCode = QStringLiteral("ZAR");
    gCCYName = QStringLiteral("Rand");
    gCCYSymbol = QStringLiteral("R");
    gMultiCurrency = QStringLiteral("N");
    gForeignCCY1 = QStringLiteral("USD");
    gForeignCCY2 = QStringLiteral("BWP");
    gForeignCCY3 = QString();
    gForeignCCY4 = QString();
    gForeignCCY5 = QString();
    gSlipReprint = false;
    useJobFolder();
}

SlipRequest SlipBook::request(bool reprint) const {
    SlipRequest r;
    r.reprint = reprint;
    r.printedDate = QLatin1String(slipbook::kToday);
    r.printedTime = QStringLiteral("16:30:00");
    return r;
}


QString SlipBook::lastSlip() const { return escpos_Decode(lastJob()); }

QStringList SlipBook::errors() const {
    QStringList out;
    for (const QString& d : sg_RecordedDialogs())
        if (d.startsWith(QLatin1String("Error|")) || d.startsWith(QLatin1String("ErrorBox|"))) out << d;
    return out;
}
