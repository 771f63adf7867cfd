// The slips the print control prints by their own paths, on a company
// built in code: the voucher slips of every type and the currency change
// voucher, the dispatch note, the till disbursement and replenishment and
// the debtor cash refund, each as a table of golden slips; the faults they
// had; and the paths of the print control that reach them by name.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "printing/PrintRegistry.h"
#include "printing/SysDocPrintControl.h"
#include "printing/SysPrtDisb.h"
#include "printing/SysPrtVoucher.h"
#include "printing/support/EscPosDecoder.h"
#include "printing/support/SlipBook.h"

#include <QRegularExpression>

#include <functional>

using slipbook::Doc;
using slipbook::Values;

namespace {

void addVoucher(const char* no, const char* type, double amount, Values more = {}, const char* branch = "01") {
    Values v = {{"CO", "01"},
                {"VoucherBranch", branch},
                {"VoucherNo", no},
                {"VoucherType", type},
                {"DateCreated", "2024/03/01"},
                {"VoucherExpDate", "2024/03/31"},
                {"Amount", amount},
                {"TillNo", "001"},
                {"DocTxTp", "POSCSH"},
                {"DocNo", "100"},
                {"Account", ""},
                {"Name", "Walk-in customer"},
                {"Description", ""},
                {"VoucherKey", ""},
                {"ExternalNo", ""},
                {"ReferenceNo", ""}};
    for (auto& m : more)
        for (auto& x : v)
            if (x.first == m.first) x.second = m.second;
    for (auto& m : more) {
        bool found = false;
        for (auto& x : v) found = found || x.first == m.first;
        if (!found) v.push_back(m);
    }
    slipbook::insertRow("POSVouchers", v);
}

void addPayout(const char* txTp, const char* docNo, double amount, Values more = {}, const char* branch = "01") {
    Values v = {{"CO", "01"},        {"Branch", branch},       {"TxTp", txTp},          {"DocNo", docNo},
                {"TillNo", "001"},   {"PayDate", "2024/03/15"}, {"PayTime", "11:20:00"}, {"Amount", amount},
                {"Payee", ""},       {"Details", ""},           {"Reference", ""},       {"GLAcNo", ""},
                {"SAPGLAcNo", ""},   {"PayoutCode", ""}};
    for (auto& m : more)
        for (auto& x : v)
            if (x.first == m.first) x.second = m.second;
    slipbook::insertRow("POSPayOuts", v);
}

void addCurrency(const char* txTp, const char* docNo, const char* code, double amount) {
    slipbook::insertRow("POSTillCCYTxans",
                        {{"CO", "01"}, {"Branch", "01"}, {"TxTp", txTp}, {"DocNo", docNo}, {"CCYCode", code}, {"CCYAmount", amount}});
}

class OtherSlips : public SlipBook {
protected:
    void SetUp() override {
        SlipBook::SetUp();
        // The documents that issued the vouchers: a sale with its rep and a
        // refund whose items the returns voucher lists.
        slipbook::addDocument({"POSCSH", "100", "CASH", "CASH SALE", "001", {{"HAM01", "Claw hammer 450g", 2, 189.99}}, 0,
                               {{"SalesRep", "R01"}}});
        slipbook::addDocument({"POSCSR",
                               "101",
                               "CASH",
                               "CASH SALE",
                               "001",
                               {{"HAM01", "Claw hammer 450g", 1, 189.99}, {"OIL01", "Deck oil 1L", 2, 25.72, {{"LinkCode", "OIL01-1L"}}}}});
        addVoucher("V-1001", "C", 50, {{"Description", "Change owed on sale 100"}, {"VoucherKey", "k-77/a_b"}});
        addVoucher("V-1002", "G", 250,
                   {{"Account", "ABE001"}, {"Name", "Lerato Khumalo"}, {"ReferenceNo", "GIFT-22"}, {"VoucherExpDate", ""}});
        addVoucher("V-1003", "P", 120, {{"Name", "Mr J. Mthembu"}, {"Description", "not printed for pensions"}});
        addVoucher("V-1004", "A", 300, {{"ExternalNo", "5"}});  // the till table holds one character
        addVoucher("V-1005", "R", 241.43, {{"DocTxTp", "POSCSR"}, {"DocNo", "101"}, {"Description", "Returned goods"}});
        addVoucher("V-1006", "T", 1000, {{"Account", "ABE001"}, {"Name", "Abel & Sons Builders"}});
        addVoucher("V-1008", "E", 12, {{"Description", "Empties returned"}});
        addVoucher("V-1009", "S", 80);
        addVoucher("V-1010", "H", 15);
        addVoucher("V-1011", "X", 5);
        // A dollar change voucher, and one of the same number at branch 02.
        addVoucher("V-1007", "D", 9.23, {{"CCYCode", "USD"}, {"CCYRate", 18.4512}, {"CCYAmount", 0.5}, {"Name", "US Dollar"}});
        addVoucher("V-1007", "D", 99.99, {{"CCYCode", "BWP"}, {"CCYRate", 1.3501}, {"CCYAmount", 74.06}, {"Name", "Pula"}}, "02");

        addPayout("POSDBP", "D-501", 150,
                  {{"Payee", "Mpho Cleaning Services"}, {"Details", "Window cleaning"}, {"Reference", "INV-88"}});
        addPayout("POSDSR", "R-502", 1000, {{"Payee", "Head office"}, {"Details", "Float top-up"}, {"Reference", "TRF-19"}});
        addPayout("POSCOP", "C-503", 2918.13,
                  {{"Details", "Refund of returned drill"}, {"Reference", "100243"}, {"GLAcNo", "DEBPAY"}, {"SAPGLAcNo", "ABE001"},
                   {"PayoutCode", "DEBRFN"}});
        addPayout("POSCOP", "C-504", 10, {{"Details", "Not a refund"}, {"GLAcNo", "GENEXP"}});
        addCurrency("POSDBP", "D-501", "ZAR", 100);
        addCurrency("POSDBP", "D-501", "USD", 2.71);
        addCurrency("POSDBP", "D-501", "EUR", 3);  // no configured currency: the sum only
        addCurrency("DEBRFN", "C-503", "ZAR", 2500);
        addCurrency("DEBRFN", "C-503", "USD", 22.65);
        addCurrency("POSCOP", "C-503", "BWP", 999);  // under the pay-out's type: never read

        slipbook::insertRow("DEBDispHdr", {{"CO", "01"},
                                           {"Branch", "01"},
                                           {"Account", "ABE001"},
                                           {"Name", "Abel & Sons Builders"},
                                           {"DocNo", "102"},
                                           {"DispatchNo", "DN-77"},
                                           {"DispDate", "2024/03/15"},
                                           {"DTOTime", "14:05:00"},
                                           {"Address1", "Site 4, Ridge Estate"},
                                           {"Address2", "Plot 11"},
                                           {"Address3", "Millbrook"},
                                           {"WH", "W1"},
                                           {"Notes", "Deliver to the site office"}});
        slipbook::insertRow("DEBDispHdr", {{"CO", "01"},
                                           {"Branch", "01"},
                                           {"Account", "ABE001"},
                                           {"Name", "Abel & Sons Builders"},
                                           {"DocNo", "102"},
                                           {"DispatchNo", "DN-78"},
                                           {"DispDate", "2024/03/16"},
                                           {"DTOTime", "08:00:00"},
                                           {"Address2", "Collect at the gate"},
                                           {"WH", "W9"}});
        const struct {
            const char* no;
            const char* code;
            const char* link;
            const char* description;
            double qty;
        } lines[] = {{"DN-77", "OIL01", "", "Deck oil 1L", 12.4},
                     {"DN-77", "SCREW01", "", "Deck screws 50mm box", 0},
                     {"DN-77", "HAM01", "HAM01-L", "Claw hammer 450g", 2},
                     {"DN-77", "SAND01", "", "Plaster sand per kg", -1},
                     {"DN-78", "HAM01", "", "Claw hammer 450g", 1}};
        for (const auto& l : lines)
            slipbook::insertRow("DEBDispDet", {{"CO", "01"},
                                               {"Branch", "01"},
                                               {"Account", "ABE001"},
                                               {"DispatchNo", l.no},
                                               {"StockCode", l.code},
                                               {"LinkCode", l.link},
                                               {"Description1", l.description},
                                               {"Quantity", l.qty}});
    }

    // The slip of a job by its name; its bytes, or empty when it did not
    // print.
    QByteArray slip(SlipJob job) {
        job.request.printedTime = QStringLiteral("11:45:00");
        const int before = jobFiles().size();
        const SlipResult r = prt_PrintSlip(job);
        if (!r.printed) return {};
        EXPECT_EQ(jobFiles().size(), before + 1);
        return lastJob();
    }
    QByteArray voucher(const QString& no, const QString& entry = QStringLiteral("VOUCHER"), const QString& duplicate = QStringLiteral("N"),
                       const QString& branch = QString()) {
        SlipJob j;
        j.entry = entry;
        j.voucherNo = no;
        j.voucherType = QStringLiteral("G");  // what a re-print passes: the voucher's own type wins
        j.duplicate = duplicate;
        j.branch = branch;
        return slip(j);
    }
    QByteArray payout(const QString& entry, const QString& txTp, const QString& docNo) {
        SlipJob j;
        j.entry = entry;
        j.branch = QStringLiteral("01");
        j.txTp = txTp;
        j.docNo = docNo;
        return slip(j);
    }
    QByteArray dispatch(const QString& no) {
        SlipJob j;
        j.entry = QStringLiteral("DISPATCH1");
        j.headerFilter = j.lineFilter =
            QStringLiteral(" WHERE [CO] = '01' AND [Branch] = '01' AND [Account] = 'ABE001' AND [DispatchNo] = '%1'").arg(no);
        return slip(j);
    }
    void useForm(const QString& txTp, const QString& form, int copies) {
        slipbook::exec({"DELETE FROM SYSDefForms WHERE TxTp = '" + txTp + "'",
                        QStringLiteral("INSERT INTO SYSDefForms (CO, TxTp, Branch, FormCode, PrtCopies) VALUES ('01', '%1', '', '%2', %3)")
                            .arg(txTp, form)
                            .arg(copies),
                        "DELETE FROM SYSForms WHERE FormCode = '" + form + "'",
                        QStringLiteral("INSERT INTO SYSForms (FormCode, FormName, ReportName) VALUES ('%1', 'test form', '')").arg(form)});
    }
    PrintOutcome printDocument(const QString& txTp, const QString& docNo, const QString& account, const QString& mark = "N") {
        PrintJob job;
        job.branch = QStringLiteral("01");
        job.txTp = txTp;
        job.docNo = docNo;
        job.account = account;
        job.markReprint = mark;
        return sdpc_PrintDocument(job);
    }
};

TEST_F(OtherSlips, GoldenVouchers) {
    const struct {
        const char* golden;
        const char* voucherNo;
        const char* entry;
        const char* duplicate;
        std::vector<std::pair<const char*, const char*>> params;
    } cases[] = {
        {"voucher_change_home", "V-1001", "VOUCHER", "N", {}},
        {"voucher_change_duplicate", "V-1001", "VOUCHER", "Y", {}},
        {"voucher_change_key", "V-1001", "VOUCHER", "N", {{"CO 22", "Y"}}},
        {"voucher_gift", "V-1002", "VOUCHER", "N", {}},
        {"voucher_pension", "V-1003", "VOUCHER", "N", {}},
        {"voucher_atm", "V-1004", "VOUCHER", "N", {}},
        {"voucher_returns_two_copies", "V-1005", "VOUCHER", "N", {}},
        {"voucher_corporate", "V-1006", "VOUCHER", "N", {}},
        {"voucher_empties", "V-1008", "VOUCHER", "N", {}},
        {"voucher_stokvel", "V-1009", "VOUCHER", "N", {}},
        {"voucher_stokvel_discount", "V-1010", "VOUCHER", "N", {}},
        {"voucher_other_type", "V-1011", "VOUCHER", "N", {}},
        {"voucher_currency_change", "V-1007", "CCYVOUCHER", "N", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        gParameters.clear();
        if (!c.params.empty()) slipbook::setParam("CO", 22, "Y");
        slipbook::expectGolden(QLatin1String(c.golden), voucher(QLatin1String(c.voucherNo), QLatin1String(c.entry), QLatin1String(c.duplicate)));
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" / ").toStdString();
}

TEST_F(OtherSlips, ReturnsVoucherCopies) {
    const QString s = escpos_Decode(voucher("V-1005"));
    EXPECT_EQ(s.count("RETURNS VOUCHER"), 2);
    ASSERT_LT(s.indexOf("CUSTOMER COPY"), s.indexOf("INTERNAL COPY"));
    EXPECT_EQ(s.count("** END OF ITEMS LIST **"), 1);
    EXPECT_GT(s.indexOf("** END OF ITEMS LIST **"), s.indexOf("INTERNAL COPY")) << "only the internal copy lists the items";
    EXPECT_TRUE(s.contains("Item Code : OIL01-1L")) << "the link code when there is one";
    EXPECT_EQ(s.count("<PRE-CUT><CUT>"), 2);
}

TEST_F(OtherSlips, VoucherValidity) {
    const struct {
        const char* created;
        const char* expiry;
        int days;
    } cases[] = {{"2024/03/01", "2024/03/31", 30}, {"2024/03/01", "", 0}, {"", "2024/03/31", 0}, {"2024/02/01", "2024/03/01", 29},
                 {"2023/12/31", "2024/12/31", 366}};
    for (const auto& c : cases) EXPECT_EQ(spv_DaysValid(QLatin1String(c.created), QLatin1String(c.expiry)), c.days) << c.created << "-" << c.expiry;
}

// CODE39 data carry only the symbology's characters.
TEST_F(OtherSlips, Code39Data) {
    const struct {
        const char* text;
        const char* data;
    } cases[] = {{"V-1001", "V-1001"}, {"k-77/a_b", "K-77/AB"}, {"ab c.$+%", "AB C.$+%"}, {"é#@!", ""}, {"12*34", "1234"}};
    for (const auto& c : cases) EXPECT_EQ(spv_Code39Text(QString::fromUtf8(c.text)).toStdString(), c.data) << c.text;
    slipbook::setParam("CO", 22, "Y");
    EXPECT_TRUE(escpos_Decode(voucher("V-1001")).contains("<GS k CODE39 \"K-77/AB\">"));
    // A voucher without a usable key prints no barcode rather than a broken one.
    EXPECT_FALSE(escpos_Decode(voucher("V-1002")).contains("<GS k"));
}

// The currency voucher is read within the company and branch.
TEST_F(OtherSlips, CurrencyVoucherOfTheBranch) {
    const QString home = escpos_Decode(voucher("V-1007", "CCYVOUCHER"));
    EXPECT_TRUE(home.contains("US Dollar [USD] 0.50")) << home.toStdString();
    EXPECT_FALSE(home.contains("BWP"));
    const QString other = escpos_Decode(voucher("V-1007", "CCYVOUCHER", "N", "02"));
    EXPECT_TRUE(other.contains("Pula [BWP] 74.06")) << other.toStdString();
    slipbook::exec({"UPDATE POSVouchers SET CO = '02' WHERE VoucherBranch = '01' AND VoucherNo = 'V-1007'"});
    EXPECT_TRUE(voucher("V-1007", "CCYVOUCHER").isEmpty()) << "another company's voucher is not this one";
    EXPECT_TRUE(errors().isEmpty()) << "a voucher not found shows nothing";
    // It ends with the drawer kick; the voucher slip with the tail alone.
    EXPECT_TRUE(voucher("V-1007", "CCYVOUCHER", "N", "02").contains(escpos::kDrawerKick));
    const QByteArray plain = voucher("V-1001");
    EXPECT_FALSE(plain.contains(escpos::kDrawerKick));
    EXPECT_TRUE(plain.endsWith(escpos::kDrawerKickTail));
}

// A voucher or pay-out row the slip cannot read (a table without a column
// it prints) is an error shown and no slip, never an exception out of the
// print.
TEST_F(OtherSlips, ARowTheSlipCannotReadIsAnError) {
    slipbook::exec({"ALTER TABLE POSVouchers DROP COLUMN VoucherKey", "ALTER TABLE POSPayOuts DROP COLUMN Payee"});
    const struct {
        const char* what;
        std::function<QByteArray()> print;
        const char* column;
    } cases[] = {
        {"a voucher", [&] { return voucher("V-1001"); }, "VoucherKey"},
        {"a till disbursement", [&] { return payout("DISB", "POSDBP", "D-501"); }, "Payee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sg_RecordedDialogs().clear();
        const int before = jobFiles().size();
        QByteArray bytes;
        EXPECT_NO_THROW(bytes = c.print());
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_EQ(jobFiles().size(), before) << "no job";
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors().first().contains(QLatin1String(c.column))) << errors().first().toStdString();
    }
}

TEST_F(OtherSlips, GoldenDispatchNotes) {
    slipbook::expectGolden("dispatch_note", dispatch("DN-77"));
    slipbook::expectGolden("dispatch_note_no_address_line", dispatch("DN-78"));
    const QString s = escpos_Decode(dispatch("DN-77"));
    EXPECT_TRUE(s.contains("Lines Dispatched : <HILITE> 2 <PLAIN>")) << s.toStdString();
    EXPECT_TRUE(s.contains("<REVERSE>  12  <REVERSE OFF>")) << "12.4 prints as 12";
    EXPECT_FALSE(s.contains("Deck screws")) << "nothing to dispatch";
    EXPECT_TRUE(dispatch("DN-99").isEmpty());
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(OtherSlips, GoldenPayouts) {
    const struct {
        const char* golden;
        const char* entry;
        const char* txTp;
        const char* docNo;
        const char* multiCurrency;
        int copies;
    } cases[] = {
        {"payout_disbursement", "DISB", "POSDBP", "D-501", "N", 2},
        {"payout_replenishment", "DISB", "POSDSR", "R-502", "N", 1},
        {"payout_disbursement_currencies", "DISB", "POSDBP", "D-501", "Y", 2},
        {"payout_replenishment_currencies", "DISB", "POSDSR", "R-502", "Y", 1},
        {"refund_cash", "CASHREFUND", "POSCOP", "C-503", "N", 2},
        {"refund_cash_currencies", "CASHREFUND", "POSCOP", "C-503", "Y", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        gMultiCurrency = QLatin1String(c.multiCurrency);
        const QByteArray b = payout(QLatin1String(c.entry), QLatin1String(c.txTp), QLatin1String(c.docNo));
        slipbook::expectGolden(QLatin1String(c.golden), b);
        EXPECT_EQ(escpos_Decode(b).count("<PRE-CUT><CUT>"), c.copies);
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" / ").toStdString();
}

// What the user is told when a pay-out is not there.
TEST_F(OtherSlips, PayoutNotFound) {
    const struct {
        const char* entry;
        const char* txTp;
        const char* docNo;
        const char* error;
    } cases[] = {
        {"DISB", "POSDBP", "D-999", "Error|100397|No Disbursement Found for : D-999"},
        {"CASHREFUND", "POSCOP", "C-999", "Error|100397|No Refund Found for : C-999"},
        {"CASHREFUND", "POSCOP", "C-504", "Error|100397|No Refund Found for : C-504"},  // not against DEBPAY
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.docNo);
        sg_RecordedDialogs().clear();
        EXPECT_TRUE(payout(QLatin1String(c.entry), QLatin1String(c.txTp), QLatin1String(c.docNo)).isEmpty());
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors().first().startsWith(QLatin1String(c.error))) << errors().first().toStdString();
    }
}

// The print control reaches every slip by the name it routes to.
TEST_F(OtherSlips, PrintControlReachesTheSlips) {
    const struct {
        const char* what;
        const char* txTp;
        const char* form;
        const char* docNo;
        const char* account;
        const char* shows;
        int jobs;
    } cases[] = {
        {"a voucher", "POSVCS", "VOUCHER", "V-1001", "CASH", "CHANGE VOUCHER", 1},
        {"a till disbursement", "POSDBP", "SLIPDISB", "D-501", "CASH", "RECEIPIENT COPY", 1},
        {"a till replenishment", "POSDSR", "SLIPDISB", "R-502", "CASH", "TILL REPLENISHMENT", 1},
        {"a debtor refund", "DEBRFN", "SLIP1", "C-503", "ABE001", "REFUND AMOUNT", 1},
        {"a dispatch note", "DEBDSP", "SLIPDSP", "DN-77", "ABE001", "DISPATCH NOTE", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sg_RecordedDialogs().clear();
        useForm(QLatin1String(c.txTp), QLatin1String(c.form), 1);
        const int before = jobFiles().size();
        const PrintOutcome done = printDocument(QLatin1String(c.txTp), QLatin1String(c.docNo), QLatin1String(c.account));
        EXPECT_TRUE(done.ok) << errors().join(" / ").toStdString();
        EXPECT_EQ(jobFiles().size() - before, c.jobs);
        EXPECT_TRUE(lastSlip().contains(QLatin1String(c.shows))) << lastSlip().toStdString();
    }
}

// SLIP6's pick-up number through the print control: drawn for the first
// copy and kept, the same on the second copy and on a later re-print.
TEST_F(OtherSlips, PickupNumberOverCopiesAndReprints) {
    slipbook::addDocument({"POSCSH", "200", "CASH", "CASH SALE", "012", {{"HAM01", "Claw hammer 450g", 1, 189.99}}});
    slipbook::addDocument({"POSCSH", "201", "CASH", "CASH SALE", "012", {{"HAM01", "Claw hammer 450g", 1, 189.99}}});
    useForm("POSCSH", "SLIP6", 2);
    const QRegularExpression number(QStringLiteral("Number : ([0-9]+)"));
    QStringList seen;
    const auto print = [&](const char* docNo, const QString& mark) {
        const int before = jobFiles().size();
        EXPECT_TRUE(printDocument("POSCSH", QLatin1String(docNo), "CASH", mark).ok) << errors().join(" / ").toStdString();
        const QStringList files = jobFiles();
        for (int i = before; i < files.size(); ++i) {
            QFile f(files[i]);
            f.open(QIODevice::ReadOnly);
            seen << number.match(escpos_Decode(f.readAll())).captured(1);
        }
    };
    print("200", "N");
    print("200", "Y");
    print("201", "N");
    ASSERT_EQ(seen.size(), 6);
    EXPECT_FALSE(seen[0].isEmpty());
    for (int i = 1; i < 4; ++i) EXPECT_EQ(seen[i], seen[0]) << "copy " << i + 1;
    EXPECT_NE(seen[4], seen[0]) << "another document, another number";
    EXPECT_EQ(seen[5], seen[4]);
    EXPECT_EQ(slipbook::rows("SELECT DocNo, PrtTxTp, PrtDocNo FROM SYSPrintAudit WHERE DocNo = '200' ORDER BY RecID"),
              QStringList(4, "200|POSPIK|" + seen[0]));
}

}  // namespace
