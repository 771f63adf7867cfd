// The print work tables filled from the demo's documents: every document
// type the readers take copied by its writer and checked against the demo
// document column by column, the computed columns as a table of cases, the
// readers' look-ups, and a failed insert or look-up that leaves no tables.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "printing/SysDocPrintCall.h"
#include "printing/SysDocPrintControl.h"
#include "printing/SysDocPrintReaders.h"
#include "printing/SysDocPrintTables.h"
#include "printing/SysDocPrintWriters.h"
#include "printing/support/DocPrintFixture.h"

#include <cmath>
#include <functional>
#include <optional>

using slipfixture::setParam;

namespace {

enum class Writer { A, B };

struct Doc {
    const char* txTp;
    const char* docNo;
    const char* account;
    Writer writer;
    bool order() const {
        const QString t = QLatin1String(txTp);
        return t == QLatin1String("DEBSOR") || t == QLatin1String("DEBQOT") || t == QLatin1String("DEBPRO");
    }
};

QString q(const QString& v) { return sg_Quoted(v); }

}  // namespace

class PrintTables : public DocPrintFixture {
protected:
    // Reads the document as the print control does and writes it with its
    // writer; false when a step failed.
    bool write(const Doc& d, const QString& branch = QStringLiteral("01")) {
        SdpcCall& c = start(QLatin1String(d.txTp), QLatin1String(d.docNo), QLatin1String(d.account), branch);
        const bool read = d.order() ? sp_Read_OrderDocument(c) : sdpc_Read_Document(c);
        if (!read || !sdpc_CreateTempTables(c.tables)) return false;
        return d.writer == Writer::A ? sdpc_WriteOrderTables(c) : sdpc_WriteFormTables(c);
    }
    // A print of the document as the print control starts one: the job's
    // other inputs, the lines in the order they were stored, the print form
    // resolved for prtTxTp (blank: the document's type) with its message.
    SdpcCall& start(const QString& txTp, const QString& docNo, const QString& account = QString(),
                    const QString& branch = QStringLiteral("01")) {
        PrintJob j = job;
        j.txTp = txTp;
        j.docNo = docNo;
        j.account = account;
        j.branch = branch;
        call.emplace(j);
        call->lineOrder = QStringLiteral(" T0.RecID ");
        if (!prtTxTp.isEmpty()) call->prtTxTp = prtTxTp;
        call->form.msgText = msgText;
        return *call;
    }
    void TearDown() override {
        if (call) sdpc_DropAllTables(call->tables);
        gRevmaxActive.clear();
        DocPrintFixture::TearDown();
    }

    PrintJob job;     // the caller's inputs besides the document
    QString prtTxTp;  // the type of the print form
    QString msgText;  // the print form's message
    std::optional<SdpcCall> call;

    // The document's header and lines as stored, independently of the readers.
    Row header(const Doc& d) {
        const auto rows = query(QStringLiteral("SELECT * FROM ") + (d.order() ? "ORDHeader" : "DOCHeader") +
                                QStringLiteral(" WHERE CO = '01' AND TxTp = ") + q(d.txTp) + QStringLiteral(" AND DocNo = ") + q(d.docNo));
        EXPECT_EQ(rows.size(), 1u) << d.txTp << " " << d.docNo;
        return rows.empty() ? Row() : rows.front();
    }
    std::vector<Row> lines(const Doc& d) {
        return query(QStringLiteral("SELECT L.*, M.Category1, M.Category2, M.Category3, M.Category4, M.TileItem, M.Binlocation AS BinLocation, "
                                    "M.SuppCode, M.Food, M.SugSell, B.Picker, C.Description AS PickerName FROM ") +
                     (d.order() ? "OrdDetails" : "DOCDetails") +
                     QStringLiteral(" L LEFT JOIN STKMaster M ON M.CO = L.CO AND M.Branch = '01' AND M.StockCode = L.StockCode "
                                    "AND M.LinkCode = L.LinkCode LEFT JOIN STKBinLoc B ON B.CO = L.CO AND B.Branch = '01' AND B.WH = L.WH "
                                    "AND B.BinLoc = M.Binlocation LEFT JOIN SYSCodeMaster C ON C.CO = L.CO AND C.CodeType = 'BRCPIK' "
                                    "AND C.Code = B.Picker WHERE L.CO = '01' AND L.TxTp = ") +
                     q(d.txTp) + QStringLiteral(" AND L.DocNo = ") + q(d.docNo) + QStringLiteral(" ORDER BY L.RecID"));
    }
    // The print line of a document line (not a kit component).
    Row printLine(int lineNo) {
        for (const Row& r : table("PRTINVDET"))
            if (r.number("LineNo") == lineNo && r.text("KitStockCode").isEmpty()) return r;
        ADD_FAILURE() << "no print line " << lineNo;
        return Row();
    }
    Row printHeader() {
        const auto rows = table("PRTINVHDR");
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? Row() : rows.front();
    }
};

namespace {

// Every column that the print table copies from the document (but those
// named to skip).
void expectCopied(const PrtTable& t, const Row& printed, const Row& source, const std::string& where,
                  const QStringList& skip = {}) {
    for (const PrtColumn& c : t.columns) {
        if (c.source != 'D' || skip.contains(QLatin1String(c.name))) continue;
        const QString name = QLatin1String(c.name);
        if (c.type == 'F' || c.type == 'I') {
            EXPECT_DOUBLE_EQ(printed.number(name), source[name].isNull() ? 0 : source.number(name)) << where << " " << c.name;
        } else {
            QString want = source.text(name);
            if (c.type == 'C') want = want.left(c.length);
            EXPECT_EQ(printed.text(name), want) << where << " " << c.name;
        }
    }
}

}  // namespace

// One document of each type the readers take: the header and every line as
// the demo stores them (the quantity of a line of 0 aside), the kit
// components after their kit line.
TEST_F(PrintTables, EveryDocumentTypeIsCopiedColumnByColumn) {
    const Doc docs[] = {
        {"POSCSH", "100231", "CASH01", Writer::B}, {"POSCSR", "100241", "CASH01", Writer::B},
        {"POSASL", "100242", "OBR001", Writer::B}, {"POSART", "100243", "ABE001", Writer::B},
        {"DEBPMR", "200117", "OBR001", Writer::B}, {"DEBSOR", "300051", "ABE001", Writer::A},
        {"DEBQOT", "300052", "OBR001", Writer::A}, {"DEBPRO", "300053", "ABE001", Writer::A},
        {"POSASL", "100240", "ABE001", Writer::A},
    };
    for (const Doc& d : docs) {
        const std::string where = std::string(d.txTp) + " " + d.docNo;
        SCOPED_TRACE(where);
        prtTxTp.clear();
        ASSERT_TRUE(write(d)) << errors().join(" / ").toStdString();
        Row hdr = header(d);
        const Row printed = printHeader();
        // Writer B prints the agreed figures of a status "W" document.
        // Writer B fills a blank telephone and VAT number from the debtor.
        const QStringList fromDebtor = d.writer == Writer::B ? QStringList{"Telephone", "VATNumber"} : QStringList();
        if (d.writer == Writer::A || hdr.text("Status") != "W") expectCopied(sdpc_HeaderTable(), printed, hdr, where, fromDebtor);
        const auto source = lines(d);
        std::vector<Row> plain;
        for (const Row& r : table("PRTINVDET"))
            if (r.text("KitStockCode").isEmpty()) plain.push_back(r);
        ASSERT_EQ(plain.size(), source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            const Row& s = source[i];
            const Row& p = plain[i];
            const std::string line = where + " line " + s.text("LineNo").toStdString();
            for (const PrtColumn& c : sdpc_LineTable().columns) {
                if (c.source != 'D') continue;
                const QString name = QLatin1String(c.name);
                if (name == "Quantity") {
                    EXPECT_DOUBLE_EQ(p.number(name), s.number(name) == 0 ? 1 : s.number(name)) << line;
                } else if (name == "Category0" && d.writer == Writer::B) {
                    EXPECT_EQ(p.text(name), s.text("Food")) << line << " Category0 is the item's Food code";
                } else if (c.type == 'F' || c.type == 'I') {
                    EXPECT_DOUBLE_EQ(p.number(name), s[name].isNull() ? 0 : s.number(name)) << line << " " << c.name;
                } else {
                    EXPECT_EQ(p.text(name), c.type == 'C' ? s.text(name).left(c.length) : s.text(name)) << line << " " << c.name;
                }
            }
        }
        EXPECT_TRUE(table("PRTINVKIT").empty()) << "PRTINVKIT is never filled";
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" / ").toStdString();
}

// The header and line columns the writers compute, one case a line.
TEST_F(PrintTables, ComputedColumns) {
    struct Case {
        const char* what;
        Doc doc;
        int line;  // 0: the header
        const char* column;
        QVariant expected;
    };
    const Doc cashSale{"POSCSH", "100231", "CASH01", Writer::B};
    const Doc quinn{"POSASL", "100242", "OBR001", Writer::B};
    const Doc payment{"DEBPMT", "200115", "ABE001", Writer::B};
    const Doc manual{"POSCSH", "100237", "CASH01", Writer::B};
    const Doc order{"DEBSOR", "300051", "ABE001", Writer::A};
    const Doc quote{"DEBQOT", "300052", "OBR001", Writer::A};
    const Doc proForma{"DEBPRO", "300053", "ABE001", Writer::A};
    const Doc member{"POSCSH", "100238", "CASH01", Writer::B};
    const Doc rewards{"POSCSH", "100239", "CASH01", Writer::B};
    const Doc harbour{"POSASL", "100240", "ABE001", Writer::B};
    // The debtor module's values of the two accounts: its first phone number
    // and its balance (the day's documents included) to the current period.
    const auto debtor = [this](const char* account) {
        return query(QStringLiteral("SELECT TradeName, CASE WHEN CellPhone <> '' THEN CellPhone WHEN Telephone <> '' THEN Telephone "
                                    "ELSE Telephone2 END AS Phone, (SELECT ROUND(SUM(CASE WHEN X.DrCr = 'D' THEN X.Amount ELSE "
                                    "-X.Amount END), 2) FROM DEBTxan X WHERE X.CO = M.CO AND X.Branch = M.Branch AND X.Account = "
                                    "M.Account AND X.AP <= 113) AS Balance FROM DEBMaster M WHERE CO = '01' AND Branch = '01' AND "
                                    "Account = '%1'")
                         .arg(QLatin1String(account)))[0];
    };
    const Row obrien = debtor("OBR001"), abel = debtor("ABE001");
    const QString rewardsText = QStringLiteral("Solstice Rewards ") + kCR + "Card Number: " + kCR + "Name: " + kCR +
                                "Balance: R 125.40" + kCR + kCR + "You are 3 visits from a free coffee" + kCR +
                                "Thank you for shopping with us";
    const Case cases[] = {
        {"a quantity of 0 prints as 1", quinn, 3, "Quantity", 1.0},
        {"its per-unit discount is the whole line discount (VAT-inclusive line)", quinn, 3, "DiscountIncl", 10.0},
        {"and without VAT", quinn, 3, "DiscountExcl", 8.70},
        {"a line of its own VAT indicator N: discount per unit", quinn, 4, "DiscountExcl", 5.0},
        {"  with VAT", quinn, 4, "DiscountIncl", 5.75},
        {"  nett price without VAT (not rounded)", quinn, 4, "NettPriceExcl", 36.10 - 5.0},
        {"  nett price with VAT", quinn, 4, "NettPriceIncl", 41.52 - 5.75},
        {"a VAT-inclusive document: the base price is inclusive", quinn, 5, "BasePriceIncl", 115.0},
        {"  and its exclusive price is worked out", quinn, 5, "BasePriceExcl", 100.0},
        {"a VAT-exclusive document works the other way", proForma, 1, "BasePriceIncl", 1242.29},
        {"  its base price is exclusive", proForma, 1, "BasePriceExcl", 1080.25},
        {"the suggested selling price without VAT", quinn, 4, "SuggSellExcl", 43.43},
        {"the suggested selling price", quinn, 4, "SuggSellIncl", 49.95},
        {"a text line has no discount", quinn, 2, "DiscountExcl", 0.0},
        {"  and no stock", quinn, 2, "Onhand", 0.0},
        {"the print code of an item without a link code", quinn, 1, "PrintCode", "PLB4004"},
        {"a line's sales rep by name", quinn, 4, "SalesrepName", "Ivy Marsh"},
        {"the document barcode", quinn, 0, "DocBarCode", "610000100242"},
        {"a text that fills its column prints whole", quinn, 0, "Details", QVariant()},
        {"the debtor's telephone when the document has none", quinn, 0, "Telephone", obrien.text("Phone")},
        {"the debtor's VAT number when the document has none", quinn, 0, "VATNumber", "4830177204"},
        {"writer A keeps the document's VAT number", quote, 0, "VATNumber", ""},
        {"the header's sales rep", quinn, 0, "SalesrepName", "Tom Haddon"},
        {"  and mail", quinn, 0, "SalesrepEmail", "tom.haddon@kestrel.example.com"},
        {"the trade name", quinn, 0, "TradeName", obrien.text("TradeName")},
        {"the debtor's open balance", quinn, 0, "DEBBalance", obrien.number("Balance")},
        {"the document's open balance", quinn, 0, "DOCBalance", 19666.37},
        {"a payment's allocated open balance", payment, 0, "AllocatedBal", 1972.90},
        {"  its own balance", payment, 0, "DOCBalance", 0.0},
        {"  its paid amount", payment, 0, "DOCPaid", 5000.0},
        {"  the debtor's balance", payment, 0, "DEBBalance", abel.number("Balance")},
        {"the walk-in account has no debtor balance", cashSale, 0, "DEBBalance", 0.0},
        {"  no document balance", cashSale, 0, "DOCBalance", 0.0},
        {"  no paid amount", cashSale, 0, "DOCPaid", 0.0},
        {"  no allocated balance", cashSale, 0, "AllocatedBal", 0.0},
        {"the invoice addresses, each once", harbour, 0, "Email",
         "accounts@abelbuilding.example.com;ap@abelbuilding.example.com;orders@abelbuilding.example.com"},
        {"writer B passes them to the mail", harbour, 0, "mailTo",
         "accounts@abelbuilding.example.com;ap@abelbuilding.example.com;orders@abelbuilding.example.com"},
        {"writer B: the agreed total of a status W document", manual, 0, "TotalIncl", 520.0},
        {"  its VAT", manual, 0, "TotalVAT", 67.83},
        {"  its total without VAT", manual, 0, "TotalExcl", 520.0 - 67.83},
        {"  its profit", manual, 0, "Profit", 146.52},
        {"  its cash", manual, 0, "Cash", 520.0},
        {"writer A: the status W order's own totals", order, 0, "TotalIncl", 10295.80},
        {"writer A prints prices", order, 0, "PrintPrices", "Y"},
        {"writer A has no rewards text", order, 0, "Solstice", "N"},
        {"writer A: no sales-order quantity", order, 2, "SalesOrder", 0.0},
        {"writer A: the line's own category", order, 1, "Category0", "PLUMB"},
        {"writer A: a plain line's kit print flag", order, 2, "KitPrintPrice", "N"},
        {"writer B: a plain line's kit print flag", quinn, 4, "KitPrintPrice", ""},
        {"a loyalty member's points of the sale", member, 0, "VIPPointsEarned", 37.0},
        {"  the member's point total", member, 0, "VIPTotalPoints", 1277.0},
        {"  the member's level", member, 0, "VIPLevel", "Silver"},
        {"the rewards text", rewards, 0, "Solstice", rewardsText},
        {"the letterhead logo", quinn, 0, "ImageSmall", "picture"},
        {"the captured signature", quinn, 0, "ImageSign", "picture"},
        {"no signature captured", cashSale, 0, "ImageSign", QVariant()},
    };
    setParam("CO", 93, "Y");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prtTxTp.clear();
        ASSERT_TRUE(write(c.doc)) << errors().join(" / ").toStdString();
        const QString column = QLatin1String(c.column);
        QVariant got;
        if (column == "mailTo") got = call->mailTo;
        else got = c.line == 0 ? printHeader()[column] : printLine(c.line)[column];
        if (QLatin1String(c.what) == QLatin1String("a text that fills its column prints whole")) {
            // The document's column holds 250 characters, as the print table's does.
            const QString stored = header(c.doc).text("Details");
            ASSERT_EQ(stored.size(), 250);
            EXPECT_EQ(got.toString(), stored);
        } else if (c.expected.toString() == "picture") {
            EXPECT_FALSE(got.isNull()) << c.column << " has no picture";
            EXPECT_GT(got.toByteArray().size(), 8);
        } else if (!c.expected.isValid()) {
            EXPECT_TRUE(got.isNull()) << c.column << " holds " << got.toString().toStdString();
        } else if (c.expected.typeId() == QMetaType::Double) {
            EXPECT_NEAR(got.toDouble(), c.expected.toDouble(), 1e-9) << c.column;
        } else {
            EXPECT_EQ(got.toString(), c.expected.toString()) << c.column;
        }
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" / ").toStdString();
}

// The invoice addresses of a debtor with many projects: writer A keeps as
// many as the column holds, writer B the first 1000 characters.
TEST_F(PrintTables, AddressListsAreCutToTheirWidth) {
    const auto contacts = query("SELECT EMail FROM DEBContacts WHERE CO = '01' AND Account = 'OBR001' AND MailInv = 'Y' ORDER BY RecID");
    // The account's own address first, then every invoice contact's.
    QStringList all{query("SELECT EMail FROM DEBMaster WHERE CO = '01' AND Branch = '01' AND Account = 'OBR001'")[0].text("EMail")};
    for (const Row& r : contacts) all << r.text("EMail");
    const QString list = all.join(';');
    ASSERT_GT(list.size(), 2000);
    ASSERT_TRUE(write({"DEBQOT", "300052", "OBR001", Writer::A}));
    EXPECT_EQ(printHeader().text("Email"), list.left(2000));
    ASSERT_TRUE(write({"POSASL", "100242", "OBR001", Writer::B}));
    EXPECT_EQ(printHeader().text("Email"), list.left(1000));
    EXPECT_EQ(call->mailTo, list) << "the mail goes to every address";
}

// A kit line is followed by a row per component, each with the kit line's
// values and the component's; the quantity is the line's as stored times
// the component's.
TEST_F(PrintTables, KitLinesCarryTheirComponents) {
    ASSERT_TRUE(write({"POSASL", "100242", "OBR001", Writer::B}));
    const auto components = query("SELECT K.KitStockCode, K.KitLinkCode, K.KitQty, K.KitPrintPrice, K.KitPriceExcl, K.KitPriceIncl, "
                                  "M.Description1 FROM STKKitMaster K JOIN STKMaster M ON M.CO = K.CO AND M.Branch = K.Branch "
                                  "AND M.StockCode = K.KitStockCode WHERE K.CO = '01' AND K.Branch = '01' AND K.StockCode = 'PLB4004' "
                                  "ORDER BY K.RecID");
    ASSERT_EQ(components.size(), 3u);
    const auto rows = table("PRTINVDET");
    std::vector<Row> kit;
    for (const Row& r : rows)
        if (r.number("LineNo") == 1) kit.push_back(r);
    ASSERT_EQ(kit.size(), 4u) << "the kit line and its three components";
    EXPECT_TRUE(kit[0].text("KitStockCode").isEmpty());
    for (size_t i = 0; i < components.size(); ++i) {
        const Row& c = components[i];
        const Row& r = kit[i + 1];
        EXPECT_EQ(r.text("KitStockCode"), c.text("KitStockCode"));
        EXPECT_EQ(r.text("KITDescription1"), c.text("Description1"));
        EXPECT_DOUBLE_EQ(r.number("KITQty"), c.number("KitQty"));
        EXPECT_DOUBLE_EQ(r.number("KITQuantity"), 2 * c.number("KitQty")) << "two kits sold";
        EXPECT_EQ(r.text("KitPrintPrice"), c.text("KitPrintPrice"));
        EXPECT_DOUBLE_EQ(r.number("KitPriceIncl"), c.number("KitPriceIncl"));
        EXPECT_DOUBLE_EQ(r.number("KitPriceExcl"), c.number("KitPriceExcl"));
        for (const char* same : {"DocNo", "StockCode", "Description1", "Quantity", "PriceIncl", "LineTotalIncl"})
            EXPECT_EQ(r.text(same), kit[0].text(same)) << same;
    }
    // The rows follow the document's line order, the components after their kit.
    QStringList order;
    for (const Row& r : rows) order << r.text("LineNo");
    EXPECT_EQ(order.join(','), "1,1,1,1,2,3,4,5,6");
}

// On-hand and sales-order quantities of the warehouse of BRANCH 1, per pack
// of the line's units.
TEST_F(PrintTables, StockQuantitiesPerUnit) {
    ASSERT_TRUE(write({"POSASL", "100242", "OBR001", Writer::B}));
    const auto sums = query("SELECT SUM(Onhand) AS Onhand, SUM(SalesOrder) AS SalesOrder FROM STKBalance WHERE CO = '01' AND "
                            "Branch = '01' AND StockCode = 'ELE5004' AND WH = '01'");
    const Row line = printLine(5);
    EXPECT_DOUBLE_EQ(line.number("Onhand"), sums[0].number("Onhand") / 2) << "a pack of two";
    EXPECT_DOUBLE_EQ(line.number("SalesOrder"), sums[0].number("SalesOrder") / 2);
    EXPECT_NE(sums[0].number("Onhand"), 0) << "the demo item has stock";
}

// A payment prints its header only; its reversal prints its lines.
TEST_F(PrintTables, PaymentsHaveNoLines) {
    ASSERT_EQ(query("SELECT RecID FROM DOCDetails WHERE TxTp = 'DEBPMT' AND DocNo = '200115'").size(), 1u);
    prtTxTp = "DEBPMT";
    ASSERT_TRUE(write({"DEBPMT", "200115", "ABE001", Writer::B}));
    EXPECT_EQ(table("PRTINVHDR").size(), 1u);
    EXPECT_TRUE(table("PRTINVDET").empty());
    prtTxTp = "DEBPMR";
    ASSERT_TRUE(write({"DEBPMR", "200117", "OBR001", Writer::B}));
    EXPECT_EQ(table("PRTINVDET").size(), 1u);
}

// The picking slip's filters: without stock (TIL 96) or with nothing left
// to deliver on an order (TIL 97) a line is left out with its components; a
// text line never is.
TEST_F(PrintTables, PickingSlipFilters) {
    const struct {
        const char* til96;
        const char* til97;
        const char* lines;
    } cases[] = {
        {"N", "N", "1,1,1,1,2,3,4"},
        {"Y", "N", "2,4"},  // the kit and the plaster sand have no stock
        {"N", "Y", "1,1,1,1,3,4"},
        {"Y", "Y", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("TIL 96 ") + c.til96 + ", TIL 97 " + c.til97);
        setParam("TIL", 96, c.til96);
        setParam("TIL", 97, c.til97);
        prtTxTp = "DEBPIK";
        ASSERT_TRUE(write({"DEBSOR", "300051", "ABE001", Writer::A}));
        QStringList got;
        for (const Row& r : table("PRTINVDET")) got << r.text("LineNo");
        EXPECT_EQ(got.join(','), c.lines);
    }
    // The filters apply to the picking slip only.
    setParam("TIL", 96, "Y");
    prtTxTp = "DEBSOR";
    ASSERT_TRUE(write({"DEBSOR", "300051", "ABE001", Writer::A}));
    EXPECT_EQ(table("PRTINVDET").size(), 7u);
}

// Serial numbers: writer B lists them on the line with POS 17 "Y", writer A
// writes a PRTINVSER row for each.
TEST_F(PrintTables, SerialNumbers) {
    const Doc sale{"POSASL", "100240", "ABE001", Writer::B};
    ASSERT_TRUE(write(sale));
    EXPECT_EQ(printLine(1).text("SerialTrack"), "N") << "without POS 17 writer B does not look";
    EXPECT_EQ(printLine(1).text("Descriptions"), "");

    setParam("POS", 17, "Y");
    ASSERT_TRUE(write(sale));
    EXPECT_EQ(printLine(1).text("SerialTrack"), "Y");
    EXPECT_EQ(printLine(1).text("Descriptions"), kCR + "CD18-440021" + kCR + "CD18-440022");
    EXPECT_EQ(printLine(1).number("SerialCount"), 2);
    EXPECT_TRUE(table("PRTINVSER").empty()) << "writer B writes no serial rows";

    ASSERT_TRUE(write({"POSASL", "100240", "ABE001", Writer::A}));
    EXPECT_EQ(printLine(1).text("Descriptions"), "     CD18-440021     CD18-440022");
    EXPECT_EQ(printLine(1).number("SerialCount"), 0);
    const auto serials = table("PRTINVSER");
    ASSERT_EQ(serials.size(), 2u);
    EXPECT_EQ(serials[0].text("SerialNo"), "CD18-440021");
    EXPECT_EQ(serials[1].text("Account"), "ABE001");
    EXPECT_EQ(serials[1].text("Name"), "Abel & Sons Builders");
    EXPECT_EQ(serials[1].text("TranDate"), "2024/03/15");
    EXPECT_EQ(serials[1].text("PrintCode"), "TLS8004");
}

// The fiscal device's signature rows: the last "RV" payment row's values,
// only with a device attached. The document is kept under the head office
// though sold at Millbrook: found by its source branch, its lines and
// payments by its own branch.
TEST_F(PrintTables, FiscalDeviceValues) {
    const Doc fiscal{"POSCSH", "100244", "CASH01", Writer::B};
    ASSERT_TRUE(write(fiscal));
    EXPECT_EQ(call->prtBranch, "HO");
    EXPECT_EQ(call->sourceBranch, "01");
    EXPECT_EQ(table("PRTINVDET").size(), 2u);
    EXPECT_EQ(printHeader().text("Signature"), "");
    gRevmaxActive = "Y";
    ASSERT_TRUE(write(fiscal));
    EXPECT_EQ(printHeader().text("Signature"), "RVX2-91D0-4AB7-33EF-C812");
    EXPECT_EQ(printHeader().text("BPNumber"), "BP00012346");
}

TEST_F(PrintTables, ReprintMarksTitlesAndMessage) {
    job.markReprint = "Y";
    job.printPrices = "N";
    job.docTitle = "Quotation";
    msgText = "Thank you for your business";
    ASSERT_TRUE(write({"POSASL", "100242", "OBR001", Writer::B}));
    const Row h = printHeader();
    EXPECT_EQ(h.text("RePrint"), "Y");
    EXPECT_EQ(h.text("RPrt"), "Y");
    EXPECT_EQ(h.text("PrintPrices"), "N");
    EXPECT_EQ(h.text("DOCType"), "Q");
    EXPECT_EQ(h.text("Message"), "Thank you for your business");
    for (const auto& [title, type] : std::vector<std::pair<const char*, const char*>>{
             {"Pro-Forma Invoice", "P"}, {"Picking Slip", "K"}, {"Sales Order", "S"}, {"Receipt", "R"}, {"Tax Invoice", ""}})
        EXPECT_EQ(sdpc_DocTypeOfTitle(title), type) << title;
}

// A failed insert or look-up is shown and leaves no tables for a print.
TEST_F(PrintTables, AFailureLeavesNoHalfFilledTables) {
    // The line table went missing after it was made.
    const Doc quinn{"POSASL", "100242", "OBR001", Writer::B};
    SdpcCall& c = start("POSASL", "100242");
    ASSERT_TRUE(sdpc_Read_Document(c));
    ASSERT_TRUE(sdpc_CreateTempTables(c.tables));
    company({"DROP TABLE " + sg_TempTableName("PRTINVDET")});
    EXPECT_FALSE(sdpc_WriteFormTables(c));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].startsWith("Error|999999|SQL Error on Table: PRTINVDET :-")) << errors()[0].toStdString();
    EXPECT_FALSE(tableExists("PRTINVHDR")) << "the header row must not stay for a print";

    // A look-up that raises ends the print the same way.
    sg_RecordedDialogs().clear();
    company({"DROP TABLE SYSSALESREPS"});
    EXPECT_FALSE(write(quinn));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains("SYSSalesReps")) << errors()[0].toStdString();
    EXPECT_FALSE(tableExists("PRTINVHDR"));
    EXPECT_FALSE(tableExists("PRTINVDET"));
}

// ---- readers ----

TEST_F(PrintTables, DocumentNotFound) {
    prtTxTp = "POSCSH";
    EXPECT_FALSE(write({"POSCSH", "999999", "CASH01", Writer::B}));
    ASSERT_EQ(sg_RecordedErrors().size(), 1);
    const ErrorDialogData& e = sg_RecordedErrors()[0];
    EXPECT_EQ(e.xErrorNo, "900002");
    EXPECT_EQ(e.xMessage, kCR + "Document NOT FOUND : [POSCSH] : 999999");
    EXPECT_EQ(e.xPrgName, "SysPrintControl");
    EXPECT_EQ(e.xLogMsg, "[01] 01");
}

TEST_F(PrintTables, OrderDocumentTakesItsAccountAndLinesInOrder) {
    SdpcCall& c = start("DEBQOT", "300052", "WRONG");
    ASSERT_TRUE(sp_Read_OrderDocument(c));
    EXPECT_EQ(c.account, "OBR001");
    EXPECT_EQ(c.in.account, "WRONG") << "the job is the caller's";
    EXPECT_EQ(gData.vQuery2.RecordCount(), 2);
    EXPECT_FALSE(gData.vQuery3.Active()) << "an order document has no payments";
}

TEST_F(PrintTables, DebtorDetails) {
    SdpcCall& c = start("POSASL", "100242", "ABE001");
    EXPECT_TRUE(sdpc_Get_DEBMaster(c));
    const SdpcDebtor d = c.debtor;
    const auto m = query("SELECT TradeName, CellPhone FROM DEBMaster WHERE CO = '01' AND Branch = '01' AND Account = 'ABE001'");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(d.tradeName, m[0].text("TradeName"));
    EXPECT_EQ(d.telephone, m[0].text("CellPhone")) << "the cellphone first";
    EXPECT_EQ(d.coRegNo, "2011/045522/23");
    EXPECT_EQ(d.termValue, 30);
    EXPECT_EQ(d.licenseExpDate, "2025/06/30");
    SdpcCall& none = start("POSASL", "100242", "NOSUCH");
    EXPECT_TRUE(sdpc_Get_DEBMaster(none));
    EXPECT_TRUE(none.debtor.tradeName.isEmpty());
    EXPECT_TRUE(none.debtor.email.isEmpty());
}

TEST_F(PrintTables, OnHandOfAWarehouseOrOfAll) {
    const auto all = query("SELECT SUM(Onhand) AS N FROM STKBalance WHERE CO = '01' AND Branch = '01' AND StockCode = 'BLD1001'");
    const auto main = query("SELECT SUM(Onhand) AS N FROM STKBalance WHERE CO = '01' AND Branch = '01' AND StockCode = 'BLD1001' AND WH = '01'");
    EXPECT_DOUBLE_EQ(sp_GetOnhandStock("BLD1001", ""), all[0].number("N"));
    EXPECT_DOUBLE_EQ(sp_GetOnhandStock("BLD1001", "01"), main[0].number("N"));
    EXPECT_DOUBLE_EQ(sp_GetOnhandStock("PLB4004", ""), 0) << "a kit, which holds no stock of its own";
}

// The serial sheet of a return reads the return's columns.
TEST_F(PrintTables, SerialSheetOfAReturn) {
    job.sourceBranch = "01";
    SdpcCall& c = start("POSART", "100243", "ABE001");
    ASSERT_TRUE(sp_ReadSerials(c));
    ASSERT_TRUE(sdpc_CreateSerialSheetTable(c.tables));
    ASSERT_TRUE(sdpc_WriteSerialSheet(c));
    const auto rows = table("PRTINVSER");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("SerialNo"), "CD18-440022");
    EXPECT_EQ(rows[0].text("DocNo"), "100243");
    EXPECT_EQ(rows[0].text("Account"), "ABE001");
    EXPECT_EQ(rows[0].text("TranDate"), "2024/03/15");
    EXPECT_FALSE(sp_ReadSerials(start("POSCSR", "100243", "ABE001"))) << "the return was an account return";
}

TEST_F(PrintTables, VoucherTable) {
    SdpcCall& c = start("POSVCS", "V-100881");
    ASSERT_TRUE(sdpc_CreateVoucherTable(c.tables));
    ASSERT_TRUE(sdpc_Read_Voucher(c));
    EXPECT_EQ(c.voucherType, "G");
    const auto printed = table("PRTVOUCHERS");
    ASSERT_EQ(printed.size(), 1u);
    const Row stored = query("SELECT * FROM POSVouchers WHERE CO = '01' AND VoucherNo = 'V-100881'")[0];
    expectCopied(sdpc_VoucherTable(), printed[0], stored, "voucher");
    EXPECT_FALSE(printed[0]["ImageSmall"].isNull());
    c.prtDocNo = "V-000000";
    EXPECT_FALSE(sdpc_Read_Voucher(c));
    EXPECT_TRUE(sg_RecordedDialogs().isEmpty()) << "a missing voucher stops silently";
}

// The tables as the print forms read them: their columns in order and types.
TEST_F(PrintTables, TablesHaveTheirColumns) {
    SdpcCall& c = start("POSASL", "100242");
    ASSERT_TRUE(sdpc_CreateTempTables(c.tables));
    ASSERT_TRUE(sdpc_CreateVoucherTable(c.tables));
    const struct {
        const PrtTable& table;
        size_t columns;
    } tables[] = {{sdpc_HeaderTable(), 114}, {sdpc_LineTable(), 76}, {sdpc_SerialTable(), 11}, {sdpc_KitTable(), 11},
                  {sdpc_VoucherTable(), 18}};
    for (const auto& t : tables) {
        EXPECT_EQ(t.table.columns.size(), t.columns) << t.table.base;
        BrtQuery probe("qryProbe", &gData.Brantel);
        probe.SetSQL("SELECT * FROM " + sg_TempTableName(QLatin1String(t.table.base)));
        probe.Open();
        ASSERT_EQ(size_t(probe.FieldCount()), t.columns + 1) << t.table.base;
        EXPECT_EQ(probe.Fields(0).FieldName(), "RecID");
        for (size_t i = 0; i < t.columns; ++i)
            EXPECT_EQ(probe.Fields(int(i) + 1).FieldName(), QLatin1String(t.table.columns[i].name)) << t.table.base;
    }
    EXPECT_EQ(c.tables.PAY, "##tmp_PRTINVPAY_61");
    sdpc_DropAllTables(c.tables);
    for (const char* base : {"PRTINVHDR", "PRTINVDET", "PRTINVSER", "PRTINVKIT", "PRTVOUCHERS"}) EXPECT_FALSE(tableExists(base)) << base;
}
