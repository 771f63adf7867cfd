// The supplier claim reports through their forms on the demo: the claims
// generated (RCR020), the claims status list (RCR021), the claims by date
// (RCR022), by supplier (RCR023) and the claims due (RCR024), each against
// the claim headers and the ledger read plainly; a claim verified against
// two ledger transactions listed once, the head group taken from the
// supplier's first item by code, and the PDFs.
#include "support/ReportFormFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"

#include <QCheckBox>
#include <QSet>
#include <map>

namespace {

// A claim header with the supplier, reason and buyer names already looked up. claims() fills it by
// position, so the order of the members must follow the order of the values there; two QString
// members swapped would still compile.
struct Claim {
    QString branch, source, account, name, claimNo, claimDate, dueDate, code, reason, suppDocNo, reference, status, postDate, dtoUser,
        dtoDate, buyer, buyerType, buyerName, trade;
    double excl, incl, vat;
    qint64 grvNo;
};

// A ledger transaction that raises a claim (CRDCLM) or reverses one (CRDCLR). Amounts are kept
// unsigned as read, and the tests apply the sign. It is also filled by position, in
// claimTransactions().
struct ClaimTx {
    QString source, account, name, txTp, docNo, tranDate, grvNo, reference, baseDocNo, baseDocDate, paymentDue;
    double amount, paid;
    qint64 recId;
};

// Holds the plain reading of the claim tables that the five reports are measured against. A test
// prints through the form, filters and sorts claims() or claimTransactions() in C++ by the same
// criteria, and compares the result with the report's rows as '|' joined text. The report's own
// SQL is thereby never used to produce the expected rows.
class Rcr020 : public ReportFormTest {
protected:
    // Turns a two-column query into a lookup from code to text. Keys are trimmed so padded codes
    // still match; for a repeated key the last row wins.
    std::map<QString, QString> pairs(const QString& sql) {
        std::map<QString, QString> out;
        const auto rs = company(sql);
        for (int r = 0; r < rs.rowCount(); ++r) out[rs.value(r, 0).toString().trimmed()] = rs.value(r, 1).toString();
        return out;
    }
    std::vector<Claim> claims() {
        // The lookups use operator[], which yields an empty string for a code that is not on file,
        // so a claim with an unknown reason or buyer stays in the list with blank names.
        auto reasons = pairs("SELECT ClaimCode, Description FROM CRDClaimRsn WHERE CO = '01'");
        auto names = pairs("SELECT Account, Name FROM CRDMaster WHERE CO = '01' AND Branch = 'HO'");
        auto buyers = pairs("SELECT Account, Buyer FROM CRDMaster WHERE CO = '01' AND Branch = 'HO'");
        auto trades = pairs("SELECT Account, Trade FROM CRDMaster WHERE CO = '01' AND Branch = 'HO'");
        auto buyerNames = pairs("SELECT BuyerCode, BuyerName FROM CRDBuyers WHERE CO = '01'");
        auto buyerTypes = pairs("SELECT BuyerCode, BuyerType FROM CRDBuyers WHERE CO = '01'");
        const auto rs = company("SELECT * FROM CRDClaimHdr WHERE CO = '01'");
        std::vector<Claim> out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // The buyer comes from the supplier's head office record and not from the claim; its
            // name and type are then looked up by that code.
            const QString account = value(rs, r, "Account"), buyer = buyers[account];
            out.push_back({value(rs, r, "Branch"), value(rs, r, "SourceBranch"), account, names[account], value(rs, r, "ClaimNo"),
                           value(rs, r, "ClaimDate"), value(rs, r, "ClaimDueDate"), value(rs, r, "ClaimCode"),
                           reasons[value(rs, r, "ClaimCode")], value(rs, r, "SuppDocNo"), value(rs, r, "Reference"),
                           value(rs, r, "Status"), value(rs, r, "PostDate"), value(rs, r, "DTOUser"), value(rs, r, "DTODate"), buyer,
                           buyerTypes[buyer], buyerNames[buyer], trades[account], rs.value(r, "TotalExcl").toDouble(),
                           rs.value(r, "TotalIncl").toDouble(), rs.value(r, "VATAmount").toDouble(), rs.value(r, "GRVNo").toLongLong()});
        }
        return out;
    }
    // Reads the ledger afresh on each call, so transactions a test has inserted beforehand are
    // included.
    std::vector<ClaimTx> claimTransactions() {
        auto names = pairs("SELECT Account, Name FROM CRDMaster WHERE CO = '01' AND Branch = 'HO'");
        const auto rs = company("SELECT * FROM CRDTxans WHERE CO = '01' AND TxTp IN ('CRDCLM', 'CRDCLR')");
        std::vector<ClaimTx> out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out.push_back({value(rs, r, "SourceBranch"), value(rs, r, "Account"), names[value(rs, r, "Account")], value(rs, r, "TxTp"),
                           value(rs, r, "DocNo"), value(rs, r, "TranDate"), value(rs, r, "GRVNo"), value(rs, r, "Reference"),
                           value(rs, r, "BaseDocNo"), value(rs, r, "BaseDocDate"), value(rs, r, "PaymentDue"),
                           rs.value(r, "Amount").toDouble(), rs.value(r, "PaidAmount").toDouble(), rs.value(r, "RecID").toLongLong()});
        return out;
    }
    // Adding 0.0 removes a negative zero. One arises when a reversal's zero amount is multiplied
    // by -1, and it could otherwise give a text that differs from the report's plain zero.
    static QString n2(double v) { return sg_SqlNumber(v + 0.0, 2); }
    QString num(int r, const char* column) const { return n2(rows.value(r, column).toDouble()); }
    // Puts the text columns first and the amounts after them, whatever their order in the report.
    // The expected rows have to be laid out the same way.
    QStringList got(std::initializer_list<const char*> texts, std::initializer_list<const char*> numbers) const {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList f;
            for (const char* c : texts) f << value(rows, r, c);
            for (const char* c : numbers) f << num(r, c);
            out << f.join('|');
        }
        return out;
    }
    // The first and last claim dates of the headers.
    std::pair<QString, QString> claimDates() {
        const auto d = company("SELECT MIN(ClaimDate), MAX(ClaimDate), MIN(ClaimDueDate), MAX(ClaimDueDate) FROM CRDClaimHdr WHERE CO = '01'");
        return {d.value(0, 0).toString(), d.value(0, 1).toString()};
    }
    // For the reports that select on the transaction date; claimDates() serves those that select
    // on the date in the claim header. The two ranges need not be the same.
    std::pair<QString, QString> ledgerDates() {
        const auto d = company("SELECT MIN(TranDate), MAX(TranDate) FROM CRDTxans WHERE CO = '01' AND TxTp IN ('CRDCLM', 'CRDCLR')");
        return {d.value(0, 0).toString(), d.value(0, 1).toString()};
    }
};

// ---- RCR020 ----

TEST_F(Rcr020, ClaimsGeneratedRowsForEachCriteriaCase) {
    // Head office is logged in because it may choose any branch, while the branch combo is locked
    // for other users.
    logIn("HO");
    const auto [first, last] = ledgerDates();
    struct Case {
        const char *what, *branch, *account;
        QString from, to;
        // The criteria expected for the report, in order. Choices left on all and empty dates add
        // no line, so the first case expects none.
        QStringList lines;
    } cases[] = {
        {"every branch, no dates", "*ALL*", "", "", "", {}},
        {"branch 01 of the dates", "01", "", first, last, {"Branch=01 - Millbrook", "From Date=" + first, "To Date=" + last}},
        {"head office's own claims", "HO", "", "", "", {"Branch=HO - Head Office"}},
        {"one supplier", "*ALL*", "PLM001", "", "", {"Supplier=PLM001 - Plumbline Pipes"}},
        {"one supplier's from the last claim on", "*ALL*", "PLM001", last, "", {"From Date=" + last, "Supplier=PLM001 - Plumbline Pipes"}},
    };
    const std::vector<ClaimTx> txs = claimTransactions();
    // Collects the number of rows each case expects. Several different sizes show that the
    // criteria really cut the list, as cases that all selected the same rows would prove little.
    QSet<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open("RCR020");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        f->Edit("edAccount")->setText(c.account);
        // Stands for leaving the account field. It matters for the criteria as well as the rows,
        // because the expected line carries the supplier's name next to the code.
        if (*c.account) f->lookupExitFor("edAccount");
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        std::vector<const ClaimTx*> want;
        for (const ClaimTx& t : txs) {
            // The branch chosen is matched with the source branch, the one the claim came from,
            // and not with the Branch column of the ledger.
            if ((QString(c.branch) != "*ALL*" && t.source != c.branch) || (*c.account && t.account != c.account)) continue;
            // Dates are compared as text, which works because they are written year first. An
            // empty end leaves that side of the range open, and both ends are included.
            if ((!c.from.isEmpty() && t.tranDate < c.from) || (!c.to.isEmpty() && t.tranDate > c.to)) continue;
            want.push_back(&t);
        }
        // Transactions of one date follow their RecID, which makes the order complete and lets the
        // rows be compared in sequence.
        std::sort(want.begin(), want.end(),
                  [](const ClaimTx* x, const ClaimTx* y) { return std::tie(x->tranDate, x->recId) < std::tie(y->tranDate, y->recId); });
        QStringList wantRows;
        for (const ClaimTx* t : want) {
            // Reversals count against claims: one of 150.00 is expected as -150.00, and its paid
            // amount changes sign too.
            const double s = t->txTp == "CRDCLM" ? 1 : -1;
            wantRows << QStringList{t->docNo, t->tranDate, t->account, t->name, t->grvNo, t->reference, t->baseDocNo, t->baseDocDate,
                                    t->paymentDue, n2(s * t->amount), n2(s * t->paid)}
                            .join('|');
        }
        EXPECT_EQ(got({"CLAIMNO", "TRANDATE", "ACCOUNT", "NAME", "GRVNO", "REFNO", "INVNO", "INVDATE", "PAYMENTDUE"}, {"AMOUNT", "PAIDAMOUNT"}),
                  wantRows);
        EXPECT_EQ(criteria, c.lines);
        counts.insert(int(want.size()));
    }
    EXPECT_GE(counts.size(), 4u);
    bool reversal = false;
    // Without a reversal in the data the negative sign above would go untested.
    for (const ClaimTx& t : txs) reversal |= t.txTp == "CRDCLR";
    EXPECT_TRUE(reversal) << "the demo holds a claim reversal";
}

// ---- RCR021 ----

TEST_F(Rcr020, ClaimsStatusRowsForEachCriteriaCase) {
    logIn("HO");
    const auto [first, last] = claimDates();
    struct Case {
        const char *what, *branch, *type, *status, *account;
        QString from, to;
        // Neither tick box leaves a line in the criteria, so those cases expect the same criteria
        // as the plain list.
        bool verify, byToDate;
        QStringList lines;
    } cases[] = {
        {"every claim of every branch", "*ALL*", "*ALL*", "*ALL*", "", first, last, false, false,
         {"From Date=" + first, "To Date=" + last}},
        {"branch 02", "02", "*ALL*", "*ALL*", "", first, last, false, false,
         {"Branch=02 - Riverside", "From Date=" + first, "To Date=" + last}},
        {"one reason", "*ALL*", "001", "*ALL*", "", first, last, false, false,
         {"Type=001 - Short delivered goods", "From Date=" + first, "To Date=" + last}},
        {"processed", "*ALL*", "*ALL*", "P", "", first, last, false, false,
         {"From Date=" + first, "To Date=" + last, "STATUS=Processed"}},
        {"outstanding of one supplier", "*ALL*", "*ALL*", "O", "BOL001", first, last, false, false,
         {"From Date=" + first, "To Date=" + last, "Supplier=BOL001 - Bolton Fasteners", "STATUS=Unprocessed"}},
        {"verified with the ledger", "*ALL*", "*ALL*", "*ALL*", "", first, last, true, false,
         {"From Date=" + first, "To Date=" + last}},
        {"due by the to date only", "*ALL*", "*ALL*", "*ALL*", "", first, last, false, true,
         {"From Date=" + first, "To Date=" + last}},
        {"due by, with an empty to date: nothing", "*ALL*", "*ALL*", "*ALL*", "", first, "", false, true, {"From Date=" + first}},
    };
    const std::vector<Claim> all = claims();
    // Claim numbers the ledger holds as a claim. Reversals are left out, so a number known only
    // from a reversal does not count as verified.
    QSet<QString> posted;
    for (const ClaimTx& t : claimTransactions())
        if (t.txTp == "CRDCLM") posted.insert(t.docNo);
    QSet<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open("RCR021");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        f->Edit("edAccount")->setText(c.account);
        if (*c.account) f->lookupExitFor("edAccount");
        choose(*f, "cmbType", c.type);
        choose(*f, "cmbStatus", c.status);
        // Control() returns a more general type, and the static cast does not check what it gets,
        // so the name must belong to a check box.
        static_cast<QCheckBox*>(f->Control("chkVerify"))->setChecked(c.verify);
        static_cast<QCheckBox*>(f->Control("chkByToDate"))->setChecked(c.byToDate);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        std::vector<const Claim*> want;
        for (const Claim& k : all) {
            if ((QString(c.branch) != "*ALL*" && k.source != c.branch) || (QString(c.type) != "*ALL*" && k.code != c.type)) continue;
            if ((!c.from.isEmpty() && k.claimDate < c.from) || (!c.to.isEmpty() && k.claimDate > c.to)) continue;
            // The due date limit comes on top of the claim date range. When the to date is empty,
            // any due date that is filled in compares greater than the empty text, so the last
            // case expects no rows.
            if (c.byToDate && k.dueDate > c.to) continue;
            if (*c.account && k.account != c.account) continue;
            // The form's codes are not the stored ones throughout: P selects headers with status
            // C, while O stands for O in both.
            if (QString(c.status) == "P" && k.status != "C") continue;
            if (QString(c.status) == "O" && k.status != "O") continue;
            if (c.verify && !posted.contains(k.claimNo)) continue;
            want.push_back(&k);
        }
        // Within a supplier the list runs by DTODate and then by claim number, not by claim date.
        std::sort(want.begin(), want.end(), [](const Claim* x, const Claim* y) {
            return std::tie(x->account, x->dtoDate, x->claimNo) < std::tie(y->account, y->dtoDate, y->claimNo);
        });
        QStringList wantRows;
        // POSTED has no field of its own in the header: it is expected as Yes when the post date
        // is filled and No when it is empty.
        for (const Claim* k : want)
            wantRows << QStringList{k->account, k->claimNo, k->dueDate, k->suppDocNo, k->reference, k->code, k->reason, k->status,
                                    k->name, k->postDate, k->dtoUser, k->dtoDate, k->postDate.isEmpty() ? "No" : "Yes", n2(k->excl),
                                    n2(k->incl), n2(k->vat)}
                            .join('|');
        EXPECT_EQ(got({"ACCOUNT", "CLAIMNO", "CLAIMDUEDATE", "INVNO", "REFERENCE", "CLAIMCODE", "Details", "STATUS", "NAME", "POSTDATE",
                       "DTOUSER", "DTODATE", "POSTED"},
                      {"TOTALEXCL", "TOTALINCL", "VATAMOUNT"}),
                  wantRows);
        EXPECT_EQ(criteria, c.lines);
        counts.insert(int(want.size()));
        // A case must find at least one claim, or it tests nothing; the due date case with an
        // empty to date is the exception, being meant to find none.
        if (!c.byToDate || !c.to.isEmpty()) { EXPECT_FALSE(want.empty()); }
    }
    EXPECT_GE(counts.size(), 6u);
}

// A claim whose number the ledger holds twice as a claim is listed once.
TEST_F(Rcr020, ClaimsStatusVerifiedListsEachClaimOnce) {
    logIn("HO");
    const auto claim = company("SELECT Account, DocNo, TranDate FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDCLM' ORDER BY RecID");
    ASSERT_GT(claim.rowCount(), 0);
    const QString docNo = value(claim, 0, "DocNo");
    // Adds a second CRDCLM transaction with the same account and number as the first. A report
    // that joined the ledger to the headers directly would now list the claim once per
    // transaction.
    gData.Brantel.Execute("INSERT INTO CRDTxans (CO, Branch, SourceBranch, Account, TxTp, TxNo, DocNo, TranDate, DrCr, Amount) VALUES "
                          "('01', 'HO', '01', '" + value(claim, 0, "Account") + "', 'CRDCLM', 99, '" + docNo + "', '" +
                          value(claim, 0, "TranDate") + "', 'D', 1)");
    auto f = open("RCR021");
    choose(*f, "cmbBranch", "*ALL*");
    // Both dates are emptied so that no date range can hide the doubled claim and make the count
    // come out wrong for another reason.
    f->Edit("edFromDate")->clear();
    f->Edit("edToDate")->clear();
    static_cast<QCheckBox*>(f->Control("chkVerify"))->setChecked(true);
    ASSERT_TRUE(print(*f));
    const QStringList listed = column(rows, "CLAIMNO");
    EXPECT_EQ(listed.count(docNo), 1) << listed.join(", ").toStdString();
    // The other side of the check: with the box ticked, a claim whose number the ledger does not
    // hold has to stay out, even when its header says it is posted.
    EXPECT_FALSE(listed.contains("CLM9003")) << "posted without a ledger transaction";
    EXPECT_FALSE(listed.contains("OPN1"));
}

// ---- RCR022 ----

TEST_F(Rcr020, ClaimsByDateRowsForEachCriteriaCase) {
    logIn("HO");
    const auto [first, last] = ledgerDates();
    // BOL001's first item by code at branch 01 is food, its others are not;
    // the new item comes last in the table.
    gData.Brantel.Execute("UPDATE STKMaster SET Food = 'N' WHERE CO = '01' AND Branch = '01' AND Supplier = 'BOL001'");
    // The code 0000BOL sorts ahead of the supplier's other items although its row is the newest.
    // Taking the first row in table order would find N, and only the order by stock code finds F.
    gData.Brantel.Execute("INSERT INTO STKMaster (CO, Branch, StockCode, Supplier, Food) VALUES ('01', '01', '0000BOL', "
                          "'BOL001', 'F')");
    struct Case {
        const char *what, *branch, *account, *food, *trade;
        QString from, to;
        QStringList lines;
    } cases[] = {
        {"every branch", "*ALL*", "", "*ALL*", "*ALL*", "", "", {}},
        {"branch 01 of the dates", "01", "", "*ALL*", "*ALL*", first, last, {"Branch=01 - Millbrook", "From Date=" + first, "To Date=" + last}},
        {"one supplier", "*ALL*", "BOL001", "*ALL*", "*ALL*", "", "", {"Supplier=BOL001 - Bolton Fasteners"}},
        {"from the last claim on", "*ALL*", "", "*ALL*", "*ALL*", last, "", {"From Date=" + last}},
        {"food suppliers", "*ALL*", "", "F", "*ALL*", "", "", {"Head Group=F - Food"}},
        {"non-food suppliers", "*ALL*", "", "N", "*ALL*", "", "", {"Head Group=N - Non Food"}},
        {"trade accounts", "*ALL*", "", "*ALL*", "T", "", "", {"Trade=Yes"}},
        {"non-trade accounts", "*ALL*", "", "*ALL*", "N", "", "", {"Trade=No"}},
    };
    // byNo points into this vector, so it must stay unchanged for as long as the map is used.
    const std::vector<Claim> all = claims();
    std::map<QString, const Claim*> byNo;
    // Account, source branch and claim number together form the key, so equal claim numbers at two
    // branches or suppliers are not mixed up.
    for (const Claim& k : all) byNo[k.account + "|" + k.source + "|" + k.claimNo] = &k;
    QSet<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open("RCR022");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        f->Edit("edAccount")->setText(c.account);
        // Called for an empty account too, since leaving the field is also what frees the trade
        // choice again.
        f->lookupExitFor("edAccount");
        choose(*f, "cmbFood", c.food);
        // Has to come after the account lookup, which sets the trade choice back to its first
        // entry and would undo a choice made earlier.
        choose(*f, "cmbTrade", c.trade);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        // The sort keys are kept beside the finished text because the report's rows are compared
        // without date, number or type, yet their order depends on them.
        struct Line {
            QString desc, date, docNo, txTp, text;
        };
        std::vector<Line> want;
        for (const ClaimTx& t : claimTransactions()) {
            // A transaction without a matching header is kept with a null claim: it still counts
            // as a claim or reversal, with an empty reason and zero amounts.
            const auto k = byNo.find(t.account + "|" + t.source + "|" + t.docNo);
            const Claim* claim = k == byNo.end() ? nullptr : k->second;
            // Taken from the header, so a transaction without one has an empty account here and
            // drops out as soon as a supplier is chosen.
            const QString account = claim ? claim->account : QString();
            if ((QString(c.branch) != "*ALL*" && t.source != c.branch) || (*c.account && account != c.account)) continue;
            if ((!c.from.isEmpty() && t.tranDate < c.from) || (!c.to.isEmpty() && t.tranDate > c.to)) continue;
            // The supplier's head group: BOL001's is food, the others' none of the combo's.
            if (QString(c.food) != "*ALL*" && !(QString(c.food) == "F" && account == "BOL001" && t.source == "01")) continue;
            // The combo's T means Trade = 'Y' in the creditor record. A transaction without a
            // header fits neither T nor N and shows up only under "*ALL*".
            if (QString(c.trade) == "T" && (!claim || claim->trade != "Y")) continue;
            if (QString(c.trade) == "N" && (!claim || claim->trade != "N")) continue;
            const double s = t.txTp == "CRDCLM" ? 1 : -1;
            const bool clm = t.txTp == "CRDCLM";
            // The amounts come from the claim header and only the sign from the ledger. A reversal
            // of a claim of 115.00 including and 100.00 excluding VAT gives -115.00, -100.00 and
            // -15.00, with counts 0 and 1.
            want.push_back({claim ? claim->reason : QString(), t.tranDate, t.docNo, t.txTp,
                            QStringList{claim ? claim->reason : QString(), claim ? n2(s * claim->incl) : "0.00",
                                        claim ? n2(s * claim->excl) : "0.00", claim ? n2(s * claim->vat) : "0.00",
                                        clm ? "1" : "0", clm ? "0" : "1"}
                                .join('|')});
        }
        // Grouped by reason first, then by date, number and type, so a claim comes before its
        // reversal when date and number are equal: CRDCLM sorts before CRDCLR.
        std::sort(want.begin(), want.end(), [](const Line& x, const Line& y) {
            return std::tie(x.desc, x.date, x.docNo, x.txTp) < std::tie(y.desc, y.date, y.docNo, y.txTp);
        });
        QStringList wantRows;
        for (const Line& l : want) wantRows << l.text;
        QStringList gotRows;
        // Built here and not with got(), because the two counts are whole numbers and would
        // otherwise be written with decimals.
        for (int r = 0; r < rows.rowCount(); ++r)
            gotRows << QStringList{value(rows, r, "Desc1"), num(r, "INCL"), num(r, "EXCL"), num(r, "VAT"),
                                   QString::number(rows.value(r, "CLAIMCOUNT").toInt()), QString::number(rows.value(r, "REVERSECOUNT").toInt())}
                           .join('|');
        EXPECT_EQ(gotRows, wantRows);
        EXPECT_EQ(criteria, c.lines);
        counts.insert(int(want.size()));
    }
    EXPECT_GE(counts.size(), 4u);
}

// An account entered locks the trade choice on all; clearing it frees it;
// an account not on file is refused in the status bar.
TEST_F(Rcr020, ClaimsByDateAccountLocksTheTradeChoice) {
    logIn("HO");
    auto f = open("RCR022");
    BrtComboBox* trade = f->Combo("cmbTrade");
    // The steps run one after another on the same form, and their order matters: the second shows
    // that an emptied account releases the lock left by the first.
    struct Step {
        const char *account, *name;
        bool enabled;
        const char* status;
    } steps[] = {{"BOL001", "Bolton Fasteners", false, ""}, {"", "", true, ""}, {"ZZZ999", "", true, "Creditor Account Number is INVALID"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.account);
        // Moves the choice off the first entry before each step, so that finding index 0
        // afterwards shows the lookup has reset it.
        choose(*f, "cmbTrade", "N");
        // Empties the status text first; otherwise a message from an earlier step could be taken
        // for the result of the current one.
        sg_StoreStatusMessage(1, QString(), QString());
        f->Edit("edAccount")->setText(s.account);
        f->lookupExitFor("edAccount");
        EXPECT_EQ(f->Edit("edName")->text(), s.name);
        EXPECT_EQ(trade->currentIndex(), 0);
        EXPECT_EQ(trade->isEnabled(), s.enabled);
        EXPECT_EQ(sg_StatusMessage(1).text, s.status);
    }
}

// ---- RCR023 ----

TEST_F(Rcr020, ClaimsBySupplierRowsForEachCriteriaCase) {
    logIn("HO");
    const auto [first, last] = claimDates();
    // The status cases expect no status line in the criteria, which differs from the status list,
    // where the choice is printed in words.
    struct Case {
        const char *what, *branch, *status, *accountFrom, *accountTo, *buyer, *type;
        QString from, to;
        QStringList lines;
    } cases[] = {
        {"every claim", "*ALL*", "*ALL*", "", "", "*ALL*", "*ALL*", first, last, {"From Claim Date=" + first, "To Claim Date=" + last}},
        {"branch 02, deleted ones", "02", "D", "", "", "*ALL*", "*ALL*", first, last,
         {"Branch=02 - Riverside", "From Claim Date=" + first, "To Claim Date=" + last}},
        {"open claims", "*ALL*", "O", "", "", "*ALL*", "*ALL*", first, last, {"From Claim Date=" + first, "To Claim Date=" + last}},
        {"a range of suppliers", "*ALL*", "*ALL*", "BOL001", "CAP001", "*ALL*", "*ALL*", first, last,
         {"From Claim Date=" + first, "To Claim Date=" + last, "From Supplier=BOL001 - Bolton Fasteners",
          "To Supplier=CAP001 - Cape Timber Mills"}},
        {"the head buyer's suppliers", "*ALL*", "*ALL*", "", "", "B01", "*ALL*", first, last,
         {"From Claim Date=" + first, "To Claim Date=" + last, "Buyer=B01 - Nadia Brooks"}},
        {"one reason", "*ALL*", "*ALL*", "", "", "*ALL*", "007", first, last,
         {"From Claim Date=" + first, "To Claim Date=" + last, "Type=007 - Price difference to order"}},
        {"the last claim day", "*ALL*", "*ALL*", "", "", "*ALL*", "*ALL*", last, last, {"From Claim Date=" + last, "To Claim Date=" + last}},
    };
    const std::vector<Claim> all = claims();
    QSet<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open("RCR023");
        // The form is expected to open on a single day, with both dates equal, before the test
        // enters its own range.
        EXPECT_EQ(f->Edit("edFromDate")->text(), f->Edit("edToDate")->text());
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        f->Edit("edAccountFrom")->setText(c.accountFrom);
        if (*c.accountFrom) f->lookupExitFor("edAccountFrom");
        f->Edit("edAccountTo")->setText(c.accountTo);
        if (*c.accountTo) f->lookupExitFor("edAccountTo");
        choose(*f, "cmbClaimStatus", c.status);
        choose(*f, "cmbBuyer", c.buyer);
        choose(*f, "cmbType", c.type);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        std::vector<const Claim*> want;
        for (const Claim& k : all) {
            // Here the status code is compared with the header's as it stands, so D and O select
            // exactly those stored values, with no translation as in RCR021.
            if ((QString(c.branch) != "*ALL*" && k.source != c.branch) || (QString(c.status) != "*ALL*" && k.status != c.status)) continue;
            // No check for empty dates is needed, as the cases above all fill both ends.
            if (k.claimDate < c.from || k.claimDate > c.to) continue;
            // The supplier range includes both ends and compares codes as text: BOL001 to CAP001
            // takes in both of them and leaves out ABR001. An empty end is open.
            if ((*c.accountFrom && k.account < c.accountFrom) || (*c.accountTo && k.account > c.accountTo)) continue;
            if ((QString(c.buyer) != "*ALL*" && k.buyer != c.buyer) || (QString(c.type) != "*ALL*" && k.code != c.type)) continue;
            want.push_back(&k);
        }
        ASSERT_FALSE(want.empty());
        // Sorted by claim date within the supplier, where the status list uses DTODate.
        std::sort(want.begin(), want.end(), [](const Claim* x, const Claim* y) {
            return std::tie(x->account, x->claimDate, x->claimNo) < std::tie(y->account, y->claimDate, y->claimNo);
        });
        QStringList wantRows;
        for (const Claim* k : want)
            wantRows << QStringList{k->account, k->name, k->claimNo, k->claimDate, k->reason, k->status, k->dueDate, n2(k->vat),
                                    n2(k->incl), n2(k->excl)}
                            .join('|');
        EXPECT_EQ(got({"ACCOUNT", "NAME", "CLAIMNO", "CLAIMDATE", "Description", "Status", "ClaimDueDate"},
                      {"VATAMOUNT", "TOTALINCL", "TOTALEXCL"}),
                  wantRows);
        EXPECT_EQ(criteria, c.lines);
        counts.insert(int(want.size()));
    }
    EXPECT_GE(counts.size(), 5u);
}

// ---- RCR024 ----

TEST_F(Rcr020, ClaimsDueRowsForEachCriteriaCase) {
    logIn("HO");
    // The range is taken from open claims only, since no others are listed. The last day therefore
    // has at least one claim to find in the case that starts from it.
    const auto d = company("SELECT MIN(ClaimDueDate), MAX(ClaimDueDate) FROM CRDClaimHdr WHERE CO = '01' AND Status = 'O'");
    const QString first = d.value(0, 0).toString(), last = d.value(0, 1).toString();
    struct Case {
        const char *what, *branch, *buyer;
        QString from, to;
        // Unlike the other claim reports, the one on claims due names the branch and buyer choices
        // even when they are left on all, so the case without dates still expects two lines.
        QStringList lines;
    } cases[] = {
        {"every branch and buyer", "*ALL*", "*ALL*", first, last,
         {"Branch(es)=*ALL* - Y", "From Due Date=" + first, "To Due Date=" + last, "Buyer(s)=*ALL* - Buyers"}},
        {"branch 03", "03", "*ALL*", first, last,
         {"Branch=03 - Hillcrest", "From Due Date=" + first, "To Due Date=" + last, "Buyer(s)=*ALL* - Buyers"}},
        {"branch 01", "01", "*ALL*", first, last,
         {"Branch=01 - Millbrook", "From Due Date=" + first, "To Due Date=" + last, "Buyer(s)=*ALL* - Buyers"}},
        {"the head buyer's", "*ALL*", "B01", first, last,
         {"Branch(es)=*ALL* - Y", "From Due Date=" + first, "To Due Date=" + last, "Buyer=B01 - Nadia Brooks"}},
        {"due from the last day", "*ALL*", "*ALL*", last, "", {"Branch(es)=*ALL* - Y", "From Due Date=" + last, "Buyer(s)=*ALL* - Buyers"}},
        {"no dates", "*ALL*", "*ALL*", "", "", {"Branch(es)=*ALL* - Y", "Buyer(s)=*ALL* - Buyers"}},
    };
    const std::vector<Claim> all = claims();
    QSet<int> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open("RCR024");
        choose(*f, "cmbBranch", c.branch);
        f->Edit("edFromDate")->setText(c.from);
        f->Edit("edToDate")->setText(c.to);
        choose(*f, "cmbBuyer", c.buyer);
        ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
        std::vector<const Claim*> want;
        for (const Claim& k : all) {
            // Being open is a fixed condition and not a choice on the form, so it applies in each
            // case.
            if (k.status != "O" || (QString(c.branch) != "*ALL*" && k.source != c.branch)) continue;
            // The dates limit the due date here, not the claim date.
            if ((!c.from.isEmpty() && k.dueDate < c.from) || (!c.to.isEmpty() && k.dueDate > c.to)) continue;
            if (QString(c.buyer) != "*ALL*" && k.buyer != c.buyer) continue;
            want.push_back(&k);
        }
        ASSERT_FALSE(want.empty());
        std::sort(want.begin(), want.end(), [](const Claim* x, const Claim* y) {
            return std::tie(x->account, x->dueDate, x->claimNo) < std::tie(y->account, y->dueDate, y->claimNo);
        });
        QStringList wantRows;
        // The buyer's code is listed for any buyer, the name only for one of type H. GRVNO is
        // written as a whole number, so a claim without one is expected to read 0.
        for (const Claim* k : want)
            wantRows << QStringList{k->account, k->name, k->claimNo, k->claimDate, k->dueDate, QString::number(k->grvNo), k->buyer,
                                    k->buyerType == "H" ? k->buyerName : QString(), n2(k->vat), n2(k->incl)}
                            .join('|');
        EXPECT_EQ(got({"ACCOUNT", "NAME", "CLAIMNO", "CLAIMDATE", "CLAIMDUEDATE", "GRVNO", "BUYER", "BUYERNAME"}, {"VATAMOUNT", "TOTALINCL"}),
                  wantRows);
        EXPECT_EQ(criteria, c.lines);
        counts.insert(int(want.size()));
    }
    EXPECT_GE(counts.size(), 4u);
}

// ---- ties ----

// The claims the ledger holds, as the claims generated list prints them and
// as the claims by date sums their headers, agree; so do the open claims of
// the status list and of the claims due.
TEST_F(Rcr020, TotalsAgreeAcrossTheClaimReports) {
    logIn("HO");
    // Adds up a column of whichever report was printed last, so a total has to be taken before the
    // next print replaces the rows. It returns text rounded to cents, which lets two sums of
    // doubles be compared exactly.
    const auto total = [&](const char* column) {
        double sum = 0;
        for (int r = 0; r < rows.rowCount(); ++r) sum += rows.value(r, column).toDouble();
        return n2(sum);
    };
    auto generated = open("RCR020");
    choose(*generated, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*generated));
    const QString ledger = total("AMOUNT");
    auto byDate = open("RCR022");
    choose(*byDate, "cmbBranch", "*ALL*");
    ASSERT_TRUE(print(*byDate));
    // Ties two sources together: the ledger's signed amounts on one side, the headers' inclusive
    // totals with the ledger's sign on the other. The totals differ if a transaction has no header
    // or a header's amount does not match.
    EXPECT_EQ(total("INCL"), ledger);
    // Two empty reports would agree as well, so the shared total must not be zero.
    EXPECT_NE(ledger, n2(0));

    auto status = open("RCR021");
    choose(*status, "cmbBranch", "*ALL*");
    choose(*status, "cmbStatus", "O");
    // The status list selects on the claim date and the claims due on the due date. With both
    // ranges emptied the two lists cover the same open claims, which the equal totals depend on.
    status->Edit("edFromDate")->clear();
    status->Edit("edToDate")->clear();
    ASSERT_TRUE(print(*status));
    // The underscore keeps the variable from hiding open(), which is called again just below.
    const QString open_ = total("TOTALINCL");
    auto due = open("RCR024");
    choose(*due, "cmbBranch", "*ALL*");
    due->Edit("edFromDate")->clear();
    due->Edit("edToDate")->clear();
    ASSERT_TRUE(print(*due));
    EXPECT_EQ(total("TOTALINCL"), open_);
    EXPECT_NE(open_, n2(0));
}

// Each claim report lists the claims of every branch under "*ALL*" (the
// demo's claims come from two branches at least, in the ledger too) and
// of one branch only when it is chosen; the claims are asked of the claim
// headers and the ledger by their source branch.
TEST_F(Rcr020, EveryClaimReportListsTheClaimsOfEachBranch) {
    logIn("HO");
    struct Case {
        const char* code;
        const char* claims;  // claim number and source branch of what the report lists
        const char* column;  // the claim number in the report's rows ("" counts them by CLAIMCOUNT)
    } cases[] = {
        {"RCR020", "SELECT DocNo, SourceBranch FROM CRDTxans WHERE CO = '01' AND TxTp IN ('CRDCLM', 'CRDCLR')", "CLAIMNO"},
        {"RCR021", "SELECT ClaimNo, SourceBranch FROM CRDClaimHdr WHERE CO = '01'", "CLAIMNO"},
        {"RCR022", "SELECT DocNo, SourceBranch FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDCLM'", ""},
        {"RCR023", "SELECT ClaimNo, SourceBranch FROM CRDClaimHdr WHERE CO = '01'", "CLAIMNO"},
        {"RCR024", "SELECT ClaimNo, SourceBranch FROM CRDClaimHdr WHERE CO = '01' AND Status = 'O'", "CLAIMNO"},
    };
    for (const Case& c : cases) {
        const brt::db::ResultSet all = company(QLatin1String(c.claims));
        QSet<QString> branches;
        for (int r = 0; r < all.rowCount(); ++r) branches << all.value(r, 1).toString();
        EXPECT_GE(branches.size(), 2) << c.code << ": the demo's claims come from one branch only";
        // The branches are the ones found in the data, so a branch added to the demo is covered
        // without a change here.
        for (const QString& branch : QStringList{"*ALL*"} + QStringList(branches.begin(), branches.end())) {
            SCOPED_TRACE((QLatin1String(c.code) + " " + branch).toStdString());
            auto f = open(c.code);
            choose(*f, "cmbBranch", branch);
            // Emptied so that a range the form opens with cannot leave out claims the query above
            // has counted.
            for (const char* date : {"edFromDate", "edToDate"}) f->Edit(date)->clear();
            ASSERT_TRUE(print(*f)) << sg_RecordedDialogs().join("\n").toStdString();
            QStringList want;
            for (int r = 0; r < all.rowCount(); ++r)
                if (branch == "*ALL*" || all.value(r, 1).toString() == branch) want << all.value(r, 0).toString();
            ASSERT_FALSE(want.isEmpty());
            if (*c.column) {
                // Only the claim numbers matter here, so the order is set aside; sorting keeps
                // duplicates, and a claim listed twice still fails.
                EXPECT_EQ(sorted(column(rows, c.column)), sorted(want));
            } else {
                // These rows carry no claim number to compare, so the claims are counted. Reversal
                // rows add 0 to CLAIMCOUNT and do not disturb the sum.
                double claims = 0;
                for (int r = 0; r < rows.rowCount(); ++r) claims += rows.value(r, "CLAIMCOUNT").toDouble();
                EXPECT_EQ(int(claims), int(want.size()));
            }
        }
    }
}

// A user outside head office reports the creditor-share branch: the combo
// is locked on it, under "*ALL* - Y"; head office may choose any branch.
TEST_F(Rcr020, TheSourceBranchIsTheCreditorBranchAndOnlyHeadOfficeChoosesAnother) {
    for (const char* code : {"RCR020", "RCR022", "RCR023", "RCR024"}) {
        SCOPED_TRACE(code);
        // Set again for each report, because the loop body ends with head office logged in.
        logIn("01");
        auto branchUser = open(code);
        BrtComboBox* combo = branchUser->Combo("cmbBranch");
        EXPECT_EQ(combo->itemText(0), "*ALL* - Y");
        // A user of branch 01 is shown HO and not 01, since the claims are kept under the creditor
        // branch; the combo being disabled then makes it the only choice.
        EXPECT_TRUE(combo->currentText().startsWith("HO - ")) << combo->currentText().toStdString();
        EXPECT_FALSE(combo->isEnabled());
        logIn("HO");
        // A second form is opened because the first was set up under the other user, and the lock
        // is expected to depend on who is logged in when the form opens.
        auto headOffice = open(code);
        EXPECT_TRUE(headOffice->Combo("cmbBranch")->isEnabled());
        EXPECT_TRUE(headOffice->Combo("cmbBranch")->currentText().startsWith("HO - "));
    }
}

// ---- PDFs ----

TEST_F(Rcr020, EachClaimReportRendersToPdf) {
    logIn("HO");
    // A claim of branch 01's ledger, and the reason of one.
    const QString claim = value(company("SELECT MIN(DocNo) AS D FROM CRDTxans WHERE CO = '01' AND TxTp = 'CRDCLM' AND SourceBranch = '01'"), 0, "D");
    // Picks a reason that a claim of branch 01 in the ledger really uses, because RCR022 is
    // printed for that branch and groups its rows by reason.
    const QString reason = value(company("SELECT MIN(R.Description) AS D FROM CRDTxans T INNER JOIN CRDClaimHdr H ON H.CO = T.CO AND "
                                         "H.ClaimNo = T.DocNo INNER JOIN CRDClaimRsn R ON R.CO = H.CO AND R.ClaimCode = H.ClaimCode "
                                         "WHERE T.CO = '01' AND T.TxTp = 'CRDCLM' AND T.SourceBranch = '01'"),
                                 0, "D");
    // An empty text is contained in any PDF, so without this the checks for the claim and the
    // reason could pass on nothing.
    ASSERT_FALSE(claim.isEmpty() || reason.isEmpty());
    struct Case {
        const char* code;
        QStringList texts;
    } cases[] = {
        {"RCR020", {"Claims Generated", "Branch", claim, "Grand Total"}},
        {"RCR021", {"Claims Status List", "Branch", "Short delivered", "Grand Total"}},
        {"RCR022", {"Claims By Date", "Branch", reason, "Grand Total"}},
        {"RCR023", {"Claims By Supplier", "Branch", "CLM9001", "Grand Total"}},
        {"RCR024", {"Claims Due", "Branch(es)", "CLM9004", "Grand Total"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto f = open(c.code);
        // The claims due print over all branches, which is what brings the "Branch(es)" label
        // looked for above; a single branch is labelled "Branch".
        choose(*f, "cmbBranch", QString(c.code) == "RCR024" ? "*ALL*" : "01");
        // Replaces the choice of 01 just made, so this line has to stay after it.
        if (QString(c.code) == "RCR023") choose(*f, "cmbBranch", "02");
        f->Edit("edFromDate")->clear();
        f->Edit("edToDate")->clear();
        ASSERT_TRUE(print(*f, true));
        ASSERT_FALSE(pdfPath.isEmpty()) << result.errorText.toStdString();
        // Uses EXPECT so that one run names every text a PDF lacks, while the assertions before it
        // stop where there is no PDF to search.
        for (const QString& s : c.texts) EXPECT_TRUE(pdfText.contains(s)) << "the " << c.code << " PDF lacks \"" << s.toStdString() << "\"";
    }
}

}  // namespace
