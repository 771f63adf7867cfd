// The supplier-return print: its work tables row by row against the
// return's tables read directly (lines by size, by serial number, by their
// discount rows, in local currency or the document's own), the header's
// totals with its charges and header discounts, the template of each
// choice, the errors that print nothing, the print-audit row, the opening
// from the creditor statement's debit note, and the PDFs read back.
#include "support/GrvPrintRuns.h"

#include "core/RecordClasses.h"
#include "core/StatusMessages.h"
#include "core/SysFuncGlobal.h"
#include "core/SysServerDate.h"
#include "demo/DemoSupplierReturns.h"
#include "printing/PrintRegistry.h"
#include "reporting/run/ReportRunLock.h"
#include "reporting/run/ReportRunner.h"
#include "tools/ToolForms.h"
#include "tools/accounts/TfrmCRD103.h"
#include "tools/stock/TfrmSTK213.h"

#include <QComboBox>
#include <QRegularExpression>
#include <memory>

namespace {

using brt::demo::kDemoReturnForeign;
using brt::demo::kDemoReturnLocal;

const auto setParameter = acc_SetParameter;

// Fixture for the print tests. The expected values come from SQL on the stored tables, and the
// printed ones from what the base fixture captures in runs or pdf. A test calls open() and then
// print(), and reads the captured run after that. Captured runs pile up over the prints of one
// test, so loops clear them before each case.
class SupplierReturn : public GrvPrintRunsTest {
protected:
    void TearDown() override {
        // Blanks the parameter that the logo test changes, before the base fixture is torn down,
        // so that a code left there cannot reach a later test's header picture.
        setParameter("BRANCH", 148, "");
        GrvPrintRunsTest::TearDown();
    }
    // The dialog as the creditor statement opens it, with a currency as a
    // caller that has one would give it.
    static std::unique_ptr<TfrmSTK213> open(int grvNo, const QString& account, const QString& ccy = QString(), double rate = 0) {
        // The dialog takes its values from these shared return variables, not from arguments, so
        // they are emptied first and filled before FormShow(). A value left by an earlier open()
        // would otherwise end up in this dialog.
        sg_ClearReturnVars();
        gRetText[1] = account;
        gRetText[2] = "Supplier";
        gRetText[3] = "DBN";
        gRetText[4] = "2026/12/02";
        gRetText[5] = "STKRTD";
        gRetInteger[1] = grvNo;
        // An empty currency means a document without one, and the print then asks no currency
        // question. The rate matters for the header totals when a currency is printed; zero stands
        // for no rate given.
        gRetText[6] = ccy;
        gRetValue[1] = rate;
        auto f = std::make_unique<TfrmSTK213>();
        // The unique_ptr owns the form. If closing it also deleted it, the pointer would delete it
        // a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->FormShow();
        return f;
    }
    // Sets both choices on each call, so a second print from the same form does not inherit those
    // of the first. The result is that of the click: the tests expect true when a report came out,
    // and false when it was refused, failed or found nothing.
    static bool print(TfrmSTK213& f, bool sizes, bool serials) {
        f.PrintSizes().setCurrentIndex(sizes ? 1 : 0);
        f.PrintSerials().setCurrentIndex(serials ? 1 : 0);
        return f.dxPrintClick();
    }
    // The condition starts with a space and has no WHERE, so callers put it straight after "WHERE"
    // and may add further AND terms. Its column names carry no table alias, so a join of two
    // tables that both have these columns must write the condition out itself.
    static QString keys(int grvNo) { return " CO = '01' AND Branch = '01' AND TxTp = 'STKRTD' AND GRVNo = " + QString::number(grvNo); }
    // One header column as text. A return that does not exist gives an empty string, since
    // value(0) of an empty list is a default one.
    static QString head(int grvNo, const QString& column) { return query("SELECT " + column + " FROM STKGRVHead WHERE" + keys(grvNo)).value(0); }
    // Counts by transaction type and document number, with the number quoted because DocNo is
    // compared as text. Refused and failed prints must leave this count unchanged.
    static int audits(int grvNo) {
        return int(number("SELECT COUNT(*) FROM SYSPrintAudit WHERE TxTp = 'STKRTD' AND DocNo = '" + QString::number(grvNo) + "'"));
    }
    // Columns of every row of a data set, joined.
    static QStringList rows(const brt::db::ResultSet& rs, const QStringList& columns) { return acc_Rows(rs, columns); }

    // The detail rows the print must write, worked out from the return's
    // tables: per line (RecID order) and per size or serial row of it
    // (once without), its discount rows when it is discounted and has
    // them, else the line; as "code|size|size qty|total cost excl|serial|
    // discount|price|total|discount excl".
    static QStringList expectedDetail(int grvNo, bool sizes, bool serials, bool ccy) {
        // Only "I" makes the line totals tax inclusive; "E", a blank or anything else means
        // exclusive. The flag has no effect on amounts in local currency.
        const bool inclusive = head(grvNo, "TaxIndicator") == "I";
        QStringList out;
        // The column order fixes the indexes used below: c[2] is the discount, c[3] and c[4] the
        // local and currency price, c[5] the local total, c[6] and c[7] the currency total without
        // and with tax. The RecID order matters too, as the lists are compared in sequence.
        for (const QString& l : query("SELECT StockCode, LinkCode, RecvDiscount, RecvPrice, RecvCCYPrice, RecvTotal, RecvCCYTotalExcl, "
                                      "RecvCCYTotalIncl FROM STKGRVDetl WHERE" + keys(grvNo) + " ORDER BY RecID")) {
            const QStringList c = l.split('|');
            // Sizes, serial numbers and discounts are tied to their line by stock code and link
            // code together. Two lines sharing both codes would each pick up the rows of both.
            const QString item = keys(grvNo) + " AND StockCode = " + sg_Quoted(c[0]) + " AND LinkCode = " + sg_Quoted(c[1]);
            QStringList breakdown;  // size|qty|total cost excl|serial
            // Sizes win when both choices are asked. A size row carries its quantity and quantity
            // times unit cost: 3 at 2.50 becomes size|3.00|7.50| with an empty serial number. A
            // serial row has no size, and zero for both amounts.
            if (sizes)
                for (const QString& s : query("SELECT SizeCode, Quantity, CostExcl FROM STKGRVDSizes WHERE" + item + " ORDER BY RecID"))
                    breakdown << s.section('|', 0, 0) + "|" + grv_Money(s.section('|', 1, 1).toDouble()) + "|" +
                                     grv_Money(s.section('|', 1, 1).toDouble() * s.section('|', 2, 2).toDouble()) + "|";
            else if (serials)
                for (const QString& s : query("SELECT SerialNo FROM STKGRVDSer WHERE" + item + " ORDER BY RecID")) breakdown << "|0.00|0.00|" + s;
            // A line with no size or serial rows, or a print without breakdown, still needs one
            // entry here. Without it the loop below would run zero times and the line would vanish
            // from the expected rows.
            if (breakdown.isEmpty()) breakdown << "|0.00|0.00|";
            const QString price = grv_Money((ccy ? c[4] : c[3]).toDouble());
            // Price and total belong to the whole line and are repeated on each of its rows, not
            // shared out among sizes or discounts. Adding up the printed RecvTotal column would
            // therefore count a line more than once.
            const QString total = grv_Money((ccy ? (inclusive ? c[7] : c[6]) : c[5]).toDouble());
            const QStringList discounts = query("SELECT Description, Discount FROM STKGRVDDisc WHERE" + item + " ORDER BY SeqNo");
            for (const QString& b : breakdown) {
                // Breakdown and discount rows multiply: a discounted line with two sizes and two
                // discount rows gives four rows. Both conditions are needed, so discount rows on a
                // line whose RecvDiscount is zero are ignored, and a discounted line without such
                // rows falls through to the plain row.
                if (c[2].toDouble() > 0 && !discounts.isEmpty()) {
                    for (const QString& d : discounts)
                        out << c[0] + "|" + b + "|" + d.section('|', 0, 0) + "|" + price + "|" + total + "|" + grv_Money(d.section('|', 1, 1).toDouble());
                    continue;
                }
                // The plain row has an empty discount description and 0.00 as discount. For
                // PLB4003 without breakdown this builds "PLB4003||0.00|0.00|||649.00|629.00|0.00",
                // where the empty places are the size, the serial number and the discount
                // description.
                out << c[0] + "|" + b + "||" + price + "|" + total + "|0.00";
            }
        }
        return out;
    }
    // The columns must stay in the order in which expectedDetail() joins its fields, because the
    // two lists are compared as whole strings.
    static QStringList printedDetail(const brt::db::ResultSet& rs) {
        return rows(rs, {"StockCode", "SizeCode", "SizeQty", "TotalCostExcl", "SerialNo", "DiscDesc", "RecvPrice", "RecvTotal", "DiscExcl"});
    }

    // The errors shown, as "number|message|unit|routine".
    static QStringList errorsShown() {
        QStringList out;
        for (const ErrorDialogData& e : sg_RecordedErrors()) out << e.xErrorNo + "|" + e.xMessage + "|" + e.xPrgName + "|" + e.xRoutine;
        return out;
    }

};

// ---- the rows and the template of each choice ----

TEST_F(SupplierReturn, DetailRowsAndTemplateFollowTheChoices) {
    // In each case, yes is the answer given to the currency question, and sets is the number of
    // data sets handed to the report. A case with a currency but yes false must print just like a
    // local one.
    struct Case {
        const char* why;
        int grvNo;
        const char* ccy;
        bool yes, sizes, serials;
        const char* templ;
        int sets;
    };
    // Together the cases fix which choice wins: size breakdown first (STK213A), then the
    // document's currency (STK213B), then serial numbers (STK213C), and otherwise STK213. Dollars
    // with serial numbers therefore use the currency template, although their rows are still split
    // by serial number.
    const Case cases[] = {
        {"local, no breakdown", kDemoReturnLocal, "", true, false, false, "STK213", 4},
        {"by size", kDemoReturnLocal, "", true, true, false, "STK213A", 2},
        {"by serial number", kDemoReturnLocal, "", true, false, true, "STK213C", 2},
        {"both asked: by size", kDemoReturnLocal, "", true, true, true, "STK213A", 2},
        {"in dollars", kDemoReturnForeign, "USD", true, false, false, "STK213B", 2},
        {"dollars declined", kDemoReturnForeign, "USD", false, false, false, "STK213", 4},
        {"in dollars by size", kDemoReturnForeign, "USD", true, true, false, "STK213A", 2},
        {"in dollars by serial number", kDemoReturnForeign, "USD", true, false, true, "STK213B", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        runs.clear();
        // The answer has to be in place before print(), because the question comes up during the
        // click and is answered from here.
        sg_SetRecordedAnswer(c.yes);
        const auto f = open(c.grvNo, head(c.grvNo, "Account"), c.ccy, 18.5);
        ASSERT_TRUE(print(*f, c.sizes, c.serials)) << sg_RecordedDialogs().join('\n').toStdString();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].repName, c.templ);
        // This must stop the case when the count is wrong, since the loop and the row comparison
        // below index into the sets and their table names.
        ASSERT_EQ(int(runs[0].data.size()), c.sets);
        // Header, lines, then for the plain print the splits and the charges.
        const QStringList order = c.sets == 4 ? QStringList{"STK213HD", "STK213DT", "STK213SS", "STK213CH"} : QStringList{"STK213HD", "STK213DT"};
        for (int i = 0; i < c.sets; ++i) EXPECT_TRUE(runs[0].tables[i].contains(order[i])) << runs[0].tables[i].toStdString();
        // The print passes no title, account or document number with its request; those details
        // travel in the header data set instead.
        EXPECT_TRUE(runs[0].title.isEmpty() && runs[0].account.isEmpty() && runs[0].docNo.isEmpty());
        // A currency print needs both a currency code and a yes. *c.ccy is the first character,
        // which is zero for the empty string.
        const bool ccy = *c.ccy && c.yes;
        const QStringList expected = expectedDetail(c.grvNo, c.sizes, c.serials && !c.sizes, ccy);
        EXPECT_EQ(printedDetail(runs[0].data[1]), expected);
        // Discounted lines print by their discount rows, so some choice prints more rows than lines.
        EXPECT_GE(expected.size(), int(number("SELECT COUNT(*) FROM STKGRVDetl WHERE" + keys(c.grvNo))));
        // Looked at inside the loop, so that tables left over by one choice are reported under
        // that choice's name.
        EXPECT_FALSE(workTablesLeft());
    }
    EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << errorsShown().join('\n').toStdString();
}

// Guards the test data itself. If sizes, serial numbers or currency made no difference to these
// returns, the comparisons of printed and expected rows would also pass for a print that ignored
// the choice.
TEST_F(SupplierReturn, TheDemoReturnsMakeEveryChoiceCount) {
    // Each option changes the rows of the demo's returns.
    const QStringList plain = expectedDetail(kDemoReturnLocal, false, false, false);
    EXPECT_NE(plain, expectedDetail(kDemoReturnLocal, true, false, false));
    EXPECT_NE(plain, expectedDetail(kDemoReturnLocal, false, true, false));
    EXPECT_NE(expectedDetail(kDemoReturnForeign, false, false, false), expectedDetail(kDemoReturnForeign, false, false, true));
    // A discounted line without discount rows prints as itself.
    EXPECT_TRUE(plain.contains("PLB4003||0.00|0.00|||649.00|629.00|0.00")) << plain.join('\n').toStdString();
    // The pattern is anchored at the start and includes the bar, so a longer code beginning with
    // BLD1002 would not be counted.
    EXPECT_EQ(plain.filter(QRegularExpression("^BLD1002\\|")).size(), 2);
}

// The indicator matters for the choice of the stored currency column alone. The totals are taken
// as stored and not worked out from the rate of 18.5.
TEST_F(SupplierReturn, InTheDocumentsCurrencyTheLineTotalFollowsTheTaxIndicator) {
    struct Case {
        const char* indicator;
        const char* column;
    };
    // Each round overwrites the same header's indicator, so the rounds do not depend on their
    // order. The blank indicator must behave like "E".
    for (const Case& c : {Case{"I", "RecvCCYTotalIncl"}, Case{"E", "RecvCCYTotalExcl"}, Case{"", "RecvCCYTotalExcl"}}) {
        SCOPED_TRACE(c.indicator);
        gData.Brantel.Execute("UPDATE STKGRVHead SET TaxIndicator = " + sg_Quoted(c.indicator) + " WHERE" + keys(kDemoReturnForeign));
        runs.clear();
        // No answer to the currency question is set here, so the currency totals expected below
        // rest on the default answer being yes.
        const auto f = open(kDemoReturnForeign, "CAP001", "USD", 18.5);
        ASSERT_TRUE(print(*f, false, false));
        QStringList expected;
        for (const QString& v : query(QStringLiteral("SELECT %1 FROM STKGRVDetl WHERE").arg(c.column) + keys(kDemoReturnForeign) + " ORDER BY RecID"))
            expected << grv_Money(v.toDouble());
        // The discounted line prints once per discount row.
        QStringList printed = rows(runs.at(0).data.at(1), {"RecvTotal"});
        // The expected list has one entry per line and is not reduced in the same way, so this
        // comparison needs the lines' totals to differ from one another.
        printed.removeDuplicates();
        EXPECT_EQ(printed, expected);
        // Makes sure that the two columns differ on the first line. With equal values, a print
        // reading the wrong column would still pass.
        EXPECT_NE(query("SELECT RecvCCYTotalIncl FROM STKGRVDetl WHERE" + keys(kDemoReturnForeign)).value(0),
                  query("SELECT RecvCCYTotalExcl FROM STKGRVDetl WHERE" + keys(kDemoReturnForeign)).value(0));
    }
}

// Covers the columns that expectedDetail() leaves out, such as descriptions, barcode, received
// quantity, tax and the tax-inclusive cost. It prints by size, so that the cost columns have
// something to show.
TEST_F(SupplierReturn, LineRowsCarryTheLineAsStoredAndTheCostsOfTheirSize) {
    const auto f = open(kDemoReturnLocal, "ABR001");
    ASSERT_TRUE(print(*f, true, false));
    const brt::db::ResultSet& dt = runs.at(0).data.at(1);
    for (int r = 0; r < dt.rowCount(); ++r) {
        const QString code = dt.value(r, "StockCode").toString();
        SCOPED_TRACE(code.toStdString());
        // Takes the first line with this stock code, without its link code, so lines that share a
        // code would have to agree in these columns.
        const QStringList l = query("SELECT Description1, SuppCode, Barcode, RecvQty, RecvTax, SizeItem FROM STKGRVDetl WHERE" + keys(kDemoReturnLocal) +
                                    " AND StockCode = " + sg_Quoted(code))
                                  .value(0)
                                  .split('|');
        EXPECT_EQ(dt.value(r, "PrintCode").toString(), code);
        EXPECT_EQ(dt.value(r, "Description1").toString(), l[0]);
        EXPECT_EQ(dt.value(r, "SuppCode").toString(), l[1]);
        EXPECT_EQ(dt.value(r, "Barcode").toString(), l[2]);
        EXPECT_DOUBLE_EQ(dt.value(r, "RecvQty").toDouble(), l[3].toDouble());
        EXPECT_DOUBLE_EQ(dt.value(r, "RecvTax").toDouble(), l[4].toDouble());
        EXPECT_EQ(dt.value(r, "SizeItem").toString(), l[5]);
        const double qty = dt.value(r, "SizeQty").toDouble();
        // Holds for rows without a size as well, where the quantity is zero and the total must be
        // zero too. The tolerance allows for floating-point multiplication.
        EXPECT_NEAR(dt.value(r, "TotalCostIncl").toDouble(), qty * dt.value(r, "CostIncl").toDouble(), 1e-9);
        if (dt.value(r, "SizeCode").toString().isEmpty()) {
            EXPECT_EQ(qty, 0);
        }
    }
}

// ---- the header ----

TEST_F(SupplierReturn, HeaderCarriesTheReturnTheCreditorAndTheTotalsOfChargesAndDiscounts) {
    struct Case {
        const char* why;
        int grvNo;
        const char* ccy;
        double rate;
        bool yes;
    };
    // The four cases cover the ways a header total can come out: local as stored, converted at
    // 18.5, zero when a currency is printed without a rate, and as stored again when the currency
    // is declined.
    for (const Case& c : {Case{"local", kDemoReturnLocal, "", 0, true}, Case{"in dollars", kDemoReturnForeign, "USD", 18.5, true},
                          Case{"in dollars without a rate", kDemoReturnForeign, "USD", 0, true},
                          Case{"dollars declined", kDemoReturnForeign, "USD", 18.5, false}}) {
        SCOPED_TRACE(c.why);
        runs.clear();
        sg_SetRecordedAnswer(c.yes);
        const QString account = head(c.grvNo, "Account");
        const auto f = open(c.grvNo, account, c.ccy, c.rate);
        ASSERT_TRUE(print(*f, false, false));
        const brt::db::ResultSet& hd = runs.at(0).data.at(0);
        ASSERT_EQ(hd.rowCount(), 1);
        // The creditor is read from branch 'HO' while the return itself is in branch '01'. Name,
        // four address lines and postal code are selected in the order of NAME and ADDR1 to ADDR5,
        // so the postal code must come out as ADDR5.
        const QStringList crd = query("SELECT Name, BusAddress1, BusAddress2, BusAddress3, BusAddress4, BusPostCode FROM CRDMaster WHERE CO = '01' "
                                      "AND Branch = 'HO' AND Account = " + sg_Quoted(account))
                                    .value(0)
                                    .split('|');
        EXPECT_EQ(rows(hd, {"ACCOUNT", "NAME", "ADDR1", "ADDR2", "ADDR3", "ADDR4", "ADDR5"}).value(0), account + "|" + crd.join('|'));
        // Later checks go by position: 0 to 3 identify the document, 4 is the reference, 5 to 11
        // are the seven fields ending with the line count, and 12 to 14 are the totals. A column
        // added in the middle shifts them all.
        const QStringList h = query("SELECT GRVNo, GRVDate, DocNo, DocType, DocReference, OrderNo, GRVStatus, TaxIndicator, WH, AuthDate, AuthUser, "
                                    "DetailLines, GRVTotalExcl, GRVTotalIncl, GRVTax FROM STKGRVHead WHERE" + keys(c.grvNo))
                                  .value(0)
                                  .split('|');
        EXPECT_EQ(rows(hd, {"GRVNO", "GRVDATE", "DOCNO", "DOCTYPE"}).value(0), QStringList(h.mid(0, 4)).join('|'));
        // The header keeps at most twenty characters of the reference, so a longer stored one is
        // cut.
        EXPECT_EQ(hd.value(0, "DOCREFERENCE").toString(), h[4].left(20));
        EXPECT_EQ(rows(hd, {"ORDERNO", "GRVSTATUS", "TAXINDICATOR", "WH", "AUTHDATE", "AUTHUSER", "GRVLINES"}).value(0), QStringList(h.mid(5, 7)).join('|'));
        // The printed count was compared with the stored DetailLines just above; here it must also
        // equal the number of line rows that exist.
        EXPECT_EQ(hd.value(0, "GRVLINES").toInt(), int(number("SELECT COUNT(*) FROM STKGRVDetl WHERE" + keys(c.grvNo))));
        const bool ccy = *c.ccy && c.yes;
        for (int i = 0; i < 3; ++i) {
            const double local = h[12 + i].toDouble();
            // Local amounts are divided by the rate and rounded to cents: 1000.00 at 18.5 is
            // 54.054..., which gives 54.05. Without a rate the expected total is zero, which also
            // avoids dividing by zero.
            const double expected = !ccy ? local : c.rate > 0 ? std::round(local / c.rate * 100) / 100 : 0;
            EXPECT_DOUBLE_EQ(hd.value(0, QStringList{"GRVTOTALEXCL", "GRVTOTALINCL", "GRVTAX"}[i]).toDouble(), expected) << i;
        }
        // Charges and header discounts are added up as stored, in either mode.
        EXPECT_DOUBLE_EQ(hd.value(0, "GRVCHARGESEXCL").toDouble(), number("SELECT SUM(ChgTotal) FROM STKGRVHCHG WHERE" + keys(c.grvNo)));
        // SUM over no rows is NULL in SQL, so a return without header discounts needs ISNULL to be
        // expected as zero.
        EXPECT_DOUBLE_EQ(hd.value(0, "GRVDISCOUNTEXCL").toDouble(), number("SELECT ISNULL(SUM(Discount), 0) FROM STKGRVHDisc WHERE" + keys(c.grvNo)));
        // Makes sure the return has charges at all, since otherwise the comparison above could
        // pass with zero on both sides.
        EXPECT_GT(hd.value(0, "GRVCHARGESEXCL").toDouble(), 0);
    }
}

TEST_F(SupplierReturn, HeaderTotalsAreTheSumsOfTheChargeAndDiscountRowsNotTheStoredHeaderDiscount) {
    // Another charge and header discount of the return, and one of another
    // return: the totals follow the return's own rows, whatever the header says.
    gData.Brantel.Execute("INSERT INTO STKGRVHCHG (CO, Branch, TxTp, GRVNo, CHGType, CHGDesc, ChgTotal, ChgVAT, ChgIncl, Costed) VALUES "
                          "('01', '01', 'STKRTD', " + QString::number(kDemoReturnLocal) + ", 'X', 'Pallet hire', 12.34, 1.85, 14.19, 'N'), "
                          "('01', '01', 'STKGRV', " + QString::number(kDemoReturnLocal) + ", 'X', 'Not this one', 500, 75, 575, 'N')");
    gData.Brantel.Execute("INSERT INTO STKGRVHDisc (CO, Branch, TxTp, GRVNo, Description, Discount, DiscountVAT, DiscountIncl) VALUES "
                          "('01', '01', 'STKRTD', " + QString::number(kDemoReturnLocal) + ", 'Late return rebate', 4.49, 0.67, 5.16)");
    // Read after the inserts, so the added charge and rebate are included. The 500.00 row has the
    // same number but type STKGRV, and keys() leaves it out.
    const double charges = number("SELECT SUM(ChgTotal) FROM STKGRVHCHG WHERE" + keys(kDemoReturnLocal));
    const double discounts = number("SELECT SUM(Discount) FROM STKGRVHDisc WHERE" + keys(kDemoReturnLocal));
    // The stored header discount must differ from the sum of the rows, or a print that simply
    // copied it would pass.
    ASSERT_NE(discounts, head(kDemoReturnLocal, "GRVDiscount").toDouble());
    const auto f = open(kDemoReturnLocal, "ABR001");
    ASSERT_TRUE(print(*f, false, false));
    const brt::db::ResultSet& hd = runs.at(0).data.at(0);
    // Compared as text with two decimals, because sums of cents held as doubles can differ in
    // their last bits.
    EXPECT_EQ(grv_Money(hd.value(0, "GRVCHARGESEXCL").toDouble()), grv_Money(charges));
    EXPECT_EQ(grv_Money(hd.value(0, "GRVDISCOUNTEXCL").toDouble()), grv_Money(discounts));
    // The demo's 110.00 of charges plus 12.34 gives 122.34; had the other type's row been taken
    // in, it would be 622.34. In the same way 45.51 of discounts plus 4.49 gives 50.00.
    EXPECT_EQ(grv_Money(charges), "122.34");
    EXPECT_EQ(grv_Money(discounts), "50.00");
    // The two demo charges and the added one are listed. The fourth data set exists only because
    // this is the plain print.
    EXPECT_EQ(runs[0].data.at(3).rowCount(), 3);
}

// Uses the plain print, as the other templates receive just the header and the lines. Splits are
// the third data set and charges the fourth.
TEST_F(SupplierReturn, ChargesAndSplitsAsStored) {
    const auto f = open(kDemoReturnLocal, "ABR001");
    ASSERT_TRUE(print(*f, false, false));
    QStringList charges, splits;
    for (const QString& c : query("SELECT CHGDesc, ChgTotal, ChgVAT, ChgIncl FROM STKGRVHCHG WHERE" + keys(kDemoReturnLocal) + " ORDER BY RecID")) {
        const QStringList v = c.split('|');
        charges << v[0].left(50) + "|" + grv_Money(v[1].toDouble()) + "|" + grv_Money(v[2].toDouble()) + "|" + grv_Money(v[3].toDouble());
    }
    for (const QString& s : query("SELECT Supplier, Name, DocNo, DocTotalExcl, DocTotalIncl, DocTax FROM STKGRVHSupp WHERE" + keys(kDemoReturnLocal) +
                                  " ORDER BY RecID")) {
        const QStringList v = s.split('|');
        splits << v[0] + "|" + v[1] + "|" + v[2] + "|" + grv_Money(v[3].toDouble()) + "|" + grv_Money(v[4].toDouble()) + "|" + grv_Money(v[5].toDouble());
    }
    // Two rows of each are required, so two empty lists cannot pass as equal and the later look at
    // the second charge has a row to read.
    ASSERT_EQ(charges.size(), 2);
    ASSERT_EQ(splits.size(), 2);
    EXPECT_EQ(rows(runs[0].data.at(3), {"ChargeType", "ChargeTotal", "ChargeVAT", "ChargeIncl"}), charges);
    EXPECT_EQ(rows(runs[0].data.at(2), {"Supplier", "SupplierName", "DocNo", "DocTotalExcl", "DocTotalIncl", "DocTax"}), splits);
    // A description beyond fifty characters keeps its first fifty.
    EXPECT_EQ(runs[0].data[3].value(1, "ChargeType").toString().size(), 50);
}

TEST_F(SupplierReturn, TheLogoIsTheBranchsPictureOrNone) {
    struct Case {
        const char* code;  // parameter BRANCH 148
        const char* why;
        bool logo;
    };
    // A blank parameter falls back to the small image, but a code that is set and has no picture
    // must leave the logo empty instead of falling back.
    for (const Case& c : {Case{"", "the small image", true}, Case{"NOSUCH", "a code without a picture", false}}) {
        SCOPED_TRACE(c.why);
        setParameter("BRANCH", 148, c.code);
        runs.clear();
        const auto f = open(kDemoReturnLocal, "ABR001");
        ASSERT_TRUE(print(*f, false, false));
        const QVariant logo = runs.at(0).data.at(0).value(0, "IMAGESMALL");
        EXPECT_EQ(!logo.isNull() && !logo.toByteArray().isEmpty(), c.logo);
    }
    // The small image has to exist in the picture table for the fallback to have anything to find.
    ASSERT_GT(number("SELECT COUNT(*) FROM SysRepImages WHERE ImageCode = 'IMAGESMALL'"), 0);
}

// ---- what prints nothing ----

TEST_F(SupplierReturn, AReturnThatIsNotThereQuietlyPrintsNothingAndIsNotAudited) {
    // The sql of a case, where there is one, changes the data before the dialog is opened.
    struct Case {
        const char* why;
        int grvNo;
        const char* account;
        const char* sql;  // run first
    };
    const Case cases[] = {
        {"another creditor's account", kDemoReturnLocal, "CAP001", ""},
        {"no such return", 68000099, "ABR001", ""},
        {"a goods-received voucher's number", 69000001, "ABR001", ""},
        {"no creditor master in the creditor-share branch", kDemoReturnLocal, "ABR001", "UPDATE CRDMaster SET Branch = 'XX' WHERE Account = 'ABR001'"},
        {"no lines", kDemoReturnLocal, "ABR001", "DELETE FROM STKGRVDetl WHERE TxTp = 'STKRTD'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (*c.sql) gData.Brantel.Execute(c.sql);
        runs.clear();
        const auto f = open(c.grvNo, c.account);
        // Finding nothing gives false and no error dialog, unlike the SQL errors in the next test,
        // which give false and one message.
        EXPECT_FALSE(print(*f, false, false));
        EXPECT_TRUE(runs.empty());
        EXPECT_EQ(audits(c.grvNo), 0);
    }
    EXPECT_TRUE(sg_RecordedErrors().isEmpty()) << errorsShown().join('\n').toStdString();
}

TEST_F(SupplierReturn, AnSqlErrorIsShownAndEndsThePrintWithoutAReport) {
    struct Case {
        const char* table;  // dropped
        bool sizes;
        const char* message;
    };
    // Dropped one after another, each read failing before those that follow it.
    const Case cases[] = {
        {"STKGRVHSupp", false, "SQL Error on Table: STKGRVHSupp :-"}, {"STKGRVHDisc", false, "SQL Error on Table: STKGRVHDisc :-"},
        {"STKGRVHCHG", false, "SQL Error on Table: STKGRVHChg :-"},   {"STKGRVDDisc", false, "SQL Error on Table: STKGRVDDisc :-"},
        {"STKGRVDSizes", true, "SQL Error on Table: STKGRVDetl :-"},
    };
    // Dropped tables stay dropped, so the list runs backwards through the reads. In the second
    // round STKGRVHSupp is missing too, yet STKGRVHDisc is reported because it is read earlier.
    // The last case needs the size choice, and its failure is reported under STKGRVDetl.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        gData.Brantel.Execute(QStringLiteral("DROP TABLE %1").arg(c.table));
        // Cleared each round because exactly one error is expected: the print has to stop at its
        // first failed read, without a string of messages from the reads after it.
        sg_RecordedErrors().clear();
        runs.clear();
        const auto f = open(kDemoReturnLocal, "ABR001");
        EXPECT_FALSE(print(*f, c.sizes, false));
        EXPECT_TRUE(runs.empty());
        ASSERT_EQ(sg_RecordedErrors().size(), 1);
        const QString shown = errorsShown()[0];
        EXPECT_TRUE(shown.contains(c.message)) << shown.toStdString();
        // The bars on both sides tie the match to the unit field of the joined error, so the same
        // word inside the message text would not count.
        EXPECT_TRUE(shown.contains("|repSTK213|")) << shown.toStdString();
        EXPECT_EQ(audits(kDemoReturnLocal), 0);
    }
}

TEST_F(SupplierReturn, AFailedReportIsNotAuditedAndLeavesNoWorkTables) {
    capture(false);
    const auto f = open(kDemoReturnLocal, "ABR001");
    EXPECT_FALSE(print(*f, false, false));
    // One run shows that the print got as far as the report, so the false result comes from the
    // failed report and not from an earlier stop.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(workTablesLeft());
    EXPECT_EQ(audits(kDemoReturnLocal), 0);
}

// ---- the dialog ----

TEST_F(SupplierReturn, EveryPrintThatCameOutWritesItsAuditRow) {
    // One form prints twice, first plain and then by size. Both audit rows must be the same, so
    // the comment says STK213 whichever template was used.
    const auto f = open(kDemoReturnLocal, "ABR001");
    ASSERT_TRUE(print(*f, false, false));
    ASSERT_TRUE(print(*f, true, false));
    EXPECT_EQ(runs.size(), 2u);
    // In the joined row, the three bars after the document number enclose PrtTxTp and PrtDocNo,
    // which stay blank.
    const QStringList rowsWritten = query("SELECT CO, Branch, TxTp, DocNo, PrtTxTp, PrtDocNo, ModCode, Comment, DTOUser, DTOMacID, DTODate FROM SYSPrintAudit "
                                          "WHERE TxTp = 'STKRTD' ORDER BY RecID");
    ASSERT_EQ(rowsWritten.size(), 2);
    for (const QString& r : rowsWritten)
        EXPECT_EQ(r, "01|01|STKRTD|" + QString::number(kDemoReturnLocal) + "|||STK|[STK213] - Print Supplier Return|DEMO|TEST-PC|" + sg_GetDate(0));
}

TEST_F(SupplierReturn, NoReturnPrintsWhileAnotherReportRuns) {
    const auto f = open(kDemoReturnLocal, "ABR001");
    // Both dialogs are opened before any printing. Each must keep its own return, although both
    // were filled through the same shared variables.
    const auto other = open(kDemoReturnForeign, "CAP001");
    const QString busy = "Another Report is Running. Please wait until it has finished.";
    {
        // A report form's run holds the lock.
        const ReportRunLock formRun;
        ASSERT_TRUE(formRun.held());
        // Emptied first, so that the busy text found afterwards must come from this refused print.
        sg_StoreStatusMessage(1, "Info", "");
        EXPECT_FALSE(print(*f, false, false));
        EXPECT_TRUE(runs.empty()) << "the return printed inside another report's run";
        EXPECT_EQ(sg_StatusMessage(1).text, busy);
    }
    EXPECT_EQ(audits(kDemoReturnLocal), 0) << "a refused print is audited";
    // The print's own run lets window messages through: another return's print among them.
    bool innerRefused = false;
    QString innerTold;
    // Replaces the capturing runner with one that tries to print the other return in the middle of
    // the first run, where the first print still holds the lock.
    sr_ReportServices().run = [&](const ReportRequest& r) {
        runs.push_back(PrintRun{r.repName, r.title, r.account, r.docNo, {}, {}});
        // The inner print is tried during the first run only. Without this condition the later
        // print of the other return would start another one inside itself, and if the lock ever
        // failed to refuse, the prints would nest without end.
        if (runs.size() == 1) {
            sg_StoreStatusMessage(1, "Info", "");
            innerRefused = !print(*other, false, false);
            innerTold = sg_StatusMessage(1).text;
        }
        ReportResult done;
        // This status makes the print count as successful, so the click returns true and the audit
        // row is written.
        done.status = ReportResult::Status::Previewable;
        return done;
    };
    EXPECT_TRUE(print(*f, false, false));
    EXPECT_TRUE(innerRefused) << "a second return printed inside the first one's run";
    EXPECT_EQ(innerTold, busy);
    EXPECT_FALSE(ReportRunLock::busy()) << "a refused or finished print left the lock held";
    EXPECT_TRUE(print(*other, false, false));
    ASSERT_EQ(runs.size(), 2u) << "once the run has ended each prints, and only once";
    EXPECT_EQ(runs[1].repName, "STK213");
    // Each return was clicked twice, refused once and printed once, so a count of two would mean
    // that a refusal had been audited.
    EXPECT_EQ(audits(kDemoReturnLocal), 1);
    EXPECT_EQ(audits(kDemoReturnForeign), 1);
}

TEST_F(SupplierReturn, TheCurrencyQuestionIsAskedOnlyForADocumentWithACurrency) {
    struct Case {
        const char* ccy;
        const char* question;
    };
    // A currency made of blanks is treated like none. The code appears in the question itself, so
    // the user sees which currency is meant.
    for (const Case& c : {Case{"", ""}, Case{"  ", ""}, Case{"USD", "YesNo|Print Supplier Return|Print Document in  USD?"}}) {
        SCOPED_TRACE(c.ccy);
        sg_RecordedDialogs().clear();
        const auto f = open(kDemoReturnForeign, "CAP001", c.ccy, 18.5);
        ASSERT_TRUE(print(*f, false, false));
        // With no question asked, value(0) gives a null string, which Qt treats as equal to the
        // empty expected text. Carriage returns are removed from the recorded text before
        // comparing.
        EXPECT_EQ(sg_RecordedDialogs().filter("YesNo").value(0).remove('\r'), QString(c.question));
    }
}

TEST_F(SupplierReturn, TheDialogShowsTheReturnAndClearsTheReturnArea) {
    const auto f = open(kDemoReturnForeign, "CAP001", "USD", 18.5);
    EXPECT_EQ(f->windowTitle(), "Stock Control : Print Supplier Return");
    EXPECT_EQ(f->Field("edAccount"), "CAP001");
    EXPECT_EQ(f->Field("edName"), "Supplier");
    EXPECT_EQ(f->Field("edSuppDocNo"), "DBN");
    EXPECT_EQ(f->Field("edGRVDate"), "2026/12/02");
    EXPECT_EQ(f->Field("edGRVNo"), QString::number(kDemoReturnForeign));
    EXPECT_EQ(f->CurrencyCode(), "USD");
    EXPECT_EQ(f->PrintSizes().currentText(), "N - No");
    EXPECT_EQ(f->PrintSerials().currentText(), "N - No");
    EXPECT_EQ(f->PrintSizes().count(), 2);
    // FormShow() has to empty what it took over, or the next form to use these variables would
    // start with this return's account and number.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(gRetText[i].isEmpty()) << i;
    EXPECT_EQ(gRetInteger[1], 0);
}

TEST_F(SupplierReturn, TheCreditorStatementsDebitNoteOpensTheReturn) {
    // The debit note in the creditor's ledger holds the number of its return, and that is the link
    // the statement follows when it opens the print.
    const QStringList note = query("SELECT Account, DocNo, TranDate, GRVNo FROM CRDTxans WHERE TxTp = 'CRDDBN' AND GRVNo = " +
                                   QString::number(kDemoReturnLocal));
    ASSERT_EQ(note.size(), 1);
    const QStringList n = note[0].split('|');
    const QString name = query("SELECT Name FROM CRDMaster WHERE CO = '01' AND Branch = 'HO' AND Account = " + sg_Quoted(n[0])).value(0);
    gRetText[1] = n[0];
    gRetText[2] = name;
    gRetInteger[11] = 113;
    gRetInteger[12] = 113;
    TfrmCRD103 statement;
    statement.FormShow();
    int row = -1;
    for (int r = 0; r < statement.RowCount(); ++r)
        if (statement.Value(r, "TxTp").toString() == "CRDDBN" && statement.Value(r, "GRVNo").toInt() == kDemoReturnLocal) row = r;
    ASSERT_TRUE(statement.SelectRow(row));
    std::unique_ptr<QWidget> opened;
    QString openedClass;
    brt_RegisterToolForms();
    // Stands in for the window manager: it creates the form and keeps it in opened instead of
    // showing it, so the test can drive the very dialog the statement asked for.
    sg_SetMdiOpener([&](const QString& formClass, const std::function<QWidget*()>& create, bool, const QString&) {
        openedClass = formClass;
        opened.reset(create());
        return false;
    });
    statement.PrintGRV();
    // The cast gives null both when nothing was opened and when another form was, so the check
    // below covers either case.
    auto* dialog = dynamic_cast<TfrmSTK213*>(opened.get());
    ASSERT_NE(dialog, nullptr) << openedClass.toStdString() << " " << statement.StatusText().toStdString();
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // Unlike open(), nothing is filled in by hand here. The fields checked below come from what
    // the statement left in the shared variables.
    dialog->FormShow();
    EXPECT_EQ(dialog->Field("edAccount"), n[0]);
    EXPECT_EQ(dialog->Field("edName"), name);
    EXPECT_EQ(dialog->Field("edSuppDocNo"), n[1]);
    EXPECT_EQ(dialog->Field("edGRVDate"), n[2]);
    EXPECT_EQ(dialog->Field("edGRVNo"), n[3]);
    EXPECT_TRUE(dialog->CurrencyCode().isEmpty());
    sg_RecordedDialogs().clear();
    // The choices are left at their defaults of No, which is why the plain template and rows
    // without breakdown are expected.
    ASSERT_TRUE(dialog->dxPrintClick());
    EXPECT_TRUE(sg_RecordedDialogs().filter("YesNo").isEmpty()) << "no currency question from the statement";
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].repName, "STK213");
    EXPECT_EQ(printedDetail(runs[0].data.at(1)), expectedDetail(kDemoReturnLocal, false, false, false));
    EXPECT_EQ(audits(kDemoReturnLocal), 1);
}

// ---- the PDFs ----

TEST_F(SupplierReturn, EachTemplateLaysOutTheReturn) {
    toPdf(true);
    struct Case {
        int grvNo;
        const char* ccy;
        bool sizes, serials;
        const char* heading;
        QStringList texts;
    };
    // The first heading is also the beginning of the other three, so it does not tell the plain
    // layout apart by itself; the charge, discount and split texts listed with it do that.
    const Case cases[] = {
        {kDemoReturnLocal, "", false, false, "SUPPLIER RETURN",
         {"Return No.", "Collected at O'Brien", "Volume discount", "Torn packaging", "Collection by the supplier's truck",
          "Supplier split", "Total incl.", "2 042.06", "110.00", "45.51"}},
        {kDemoReturnLocal, "", true, false, "SUPPLIER RETURN - SIZE BREAKDOWN", {"25kg", "40kg", "Size Qty", "2 042.06"}},
        {kDemoReturnLocal, "", false, true, "SUPPLIER RETURN - SERIAL NUMBERS", {"SN-RTD-0001", "SN-RTD-0003", "Serial No."}},
        {kDemoReturnForeign, "USD", false, false, "SUPPLIER RETURN - DOCUMENT CURRENCY", {"Import allowance 4.5%", "25.49", "37.24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // Emptied so that the check after printing cannot be met by the PDF of the case before.
        pdf.clear();
        const auto f = open(c.grvNo, head(c.grvNo, "Account"), c.ccy, 18.5);
        ASSERT_TRUE(print(*f, c.sizes, c.serials)) << runError.toStdString() << sg_RecordedDialogs().join('\n').toStdString();
        ASSERT_FALSE(pdf.isEmpty());
        const QString text = acc_PdfText(pdf);
        EXPECT_TRUE(text.contains(c.heading)) << text.toStdString();
        for (const QString& t : c.texts) EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }
}

// The return's total is its goods, as its debit note in the creditor's
// ledger; the charges printed under it (the freight of the imported
// return) are said to be outside it, with their own total.
TEST_F(SupplierReturn, TheTotalIsTheDebitNoteAndTheChargesSayTheyAreOutsideIt) {
    toPdf(true);
    // Formats amounts as the PDF shows them, with a space between thousands. For 2042.06 the point
    // is at 4, a space goes in at 1 and the result is "2 042.06". With 999.50 the position is 0,
    // and stopping there avoids a leading space. Working from right to left keeps the remaining
    // positions valid after each insert.
    const auto money = [](double v) {
        QString s = QString::number(v, 'f', 2);
        for (int at = s.indexOf('.') - 3; at > 0; at -= 3) s.insert(at, ' ');
        return s;
    };
    for (int grvNo : {kDemoReturnLocal, kDemoReturnForeign}) {
        SCOPED_TRACE(grvNo);
        const double note = number("SELECT SUM(Amount) FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDDBN' AND GRVNo = " + QString::number(grvNo));
        const double charges = number("SELECT SUM(ChgIncl) FROM STKGRVHCHG WHERE" + keys(grvNo));
        ASSERT_GT(note, 0);
        ASSERT_GT(charges, 0);
        EXPECT_NEAR(head(grvNo, "GRVTotalIncl").toDouble(), note, 0.005) << "the return's total is its debit note";
        pdf.clear();
        // Opened without a currency even for the imported return, so that its local amounts can be
        // compared with the ledger.
        const auto f = open(grvNo, head(grvNo, "Account"));
        ASSERT_TRUE(print(*f, false, false)) << runError.toStdString();
        const QString text = acc_PdfText(pdf);
        // The label's brackets and point are escaped, and any number of spaces may separate it
        // from the amount, so the match does not depend on column widths.
        EXPECT_TRUE(QRegularExpression("Total incl\\. \\(goods\\) +" + QRegularExpression::escape(money(note))).match(text).hasMatch())
            << money(note).toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains("Charges (not in the return's total)")) << text.toStdString();
        EXPECT_TRUE(text.contains("Charges and discounts (not in the total)")) << text.toStdString();
        EXPECT_TRUE(text.contains(money(charges))) << money(charges).toStdString() << " of charges\n" << text.toStdString();
    }
    EXPECT_NEAR(number("SELECT SUM(ChgIncl) FROM STKGRVHCHG WHERE" + keys(kDemoReturnForeign)), 212.75, 0.005)
        << "the imported return's freight";
}

TEST_F(SupplierReturn, TheLinesTotalsStandOnTheLineCountsLine) {
    toPdf(true);
    // The discount rows of discounted lines, and the size rows, read directly.
    const QStringList disc = query("SELECT SUM(X.Discount), SUM(X.DiscountIncl) FROM STKGRVDDisc X INNER JOIN STKGRVDetl D ON D.CO = X.CO "
                                   "AND D.Branch = X.Branch AND D.TxTp = X.TxTp AND D.GRVNo = X.GRVNo AND D.StockCode = X.StockCode AND "
                                   "D.LinkCode = X.LinkCode WHERE D.RecvDiscount > 0 AND X.CO = '01' AND X.Branch = '01' AND X.TxTp = 'STKRTD' "
                                   "AND X.GRVNo = " + QString::number(kDemoReturnLocal))
                                 .value(0)
                                 .split('|');
    const QStringList sizes = query("SELECT SUM(Quantity * CostExcl), SUM(Quantity * CostIncl) FROM STKGRVDSizes WHERE" + keys(kDemoReturnLocal))
                                  .value(0)
                                  .split('|');
    ASSERT_EQ(disc.size(), 2);
    ASSERT_EQ(sizes.size(), 2);
    struct Case {
        bool sizes;
        QString excl, incl;
    };
    // The two totals at the foot mean different things: the plain print adds up the discounts
    // without and with tax, while the size print adds up quantity times cost.
    for (const Case& c : {Case{false, grv_Money(disc[0].toDouble()), grv_Money(disc[1].toDouble())},
                          Case{true, grv_Money(sizes[0].toDouble()), grv_Money(sizes[1].toDouble())}}) {
        SCOPED_TRACE(c.sizes ? "sizes" : "plain");
        pdf.clear();
        const auto f = open(kDemoReturnLocal, "ABR001");
        ASSERT_TRUE(print(*f, c.sizes, false)) << runError.toStdString();
        const QString text = acc_PdfText(pdf);
        // By default the dot does not match a line break, so the count and both totals must stand
        // on one line, and the closing line break requires the totals to end it. The count itself
        // may be any number.
        const QRegularExpression line("Lines printed: \\d+ .* " + QRegularExpression::escape(c.excl) + " +" + QRegularExpression::escape(c.incl) + "\n");
        EXPECT_TRUE(line.match(text).hasMatch()) << c.excl.toStdString() << " " << c.incl.toStdString() << "\n" << text.toStdString();
    }
}

}  // namespace
