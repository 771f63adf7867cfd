// The open-item statement (repDEB105RA) of the demo's accounts: the open
// items and, under each, what settled part of it, against the transactions
// and the allocation lines as the debtors' own tables hold them.
#include "printing/support/StatementFixture.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysFuncText.h"
#include "printing/PrintRegistry.h"
#include "printing/repDEB105RA.h"
#include "reporting/run/ReportRunner.h"

#include <QProcess>
#include <cmath>

namespace {

class OpenItemStatement : public StatementFixture {
protected:
    PrintOutcome print(const QString& account) {
        forget();
        PrintJob job;
        job.account = account;
        return prt_RunPrintUnit(QLatin1String(kUnitOpenItemStatement), job);
    }
    // The lines the statement must hold, worked out from DEBTxan and the
    // allocations (DEBTxanDetail): "TxTp|DocNo|Debit|Credit|Balance|Details".
    QStringList expected(const QString& account) {
        const QString where = QStringLiteral(" WHERE CO = '01' AND Branch = '01' AND Account = ") + sg_Quoted(account);
        const auto items = query(QStringLiteral("SELECT * FROM DEBTxan") + where + QStringLiteral(" AND Balance > 0 ORDER BY TranDate, RecID"));
        const auto allocs = query(QStringLiteral("SELECT * FROM DEBTxanDetail") + where + QStringLiteral(" ORDER BY RecID"));
        const auto all = query(QStringLiteral("SELECT * FROM DEBTxan") + where);
        QStringList out;
        double total = 0;
        const auto money = [](double v) { return QString::number(v, 'f', 2); };
        for (const Row& it : items) {
            const bool debit = it.text("DrCr") == "D";
            const double bal = it.number("Balance");
            total += debit ? bal : -bal;
            if (std::round(bal * 100) == 0) continue;
            out << QStringList{it.text("TxTp"), it.text("DocNo"), money(debit ? bal : 0), money(debit ? 0 : bal), money(total),
                               it.text("Details").trimmed().isEmpty() ? it.text("Reference") : it.text("Details")}
                       .join('|');
            double allocated = 0;
            for (const Row& a : allocs) {
                if (a.text("SourceDocNo") != it.text("DocNo")) continue;
                const bool dr = a.text("DrCr") == "D";
                allocated += dr ? a.number("Amount") : -a.number("Amount");
                const Row* pay = nullptr;
                for (const Row& t : all)
                    if (a.text("TxTp").startsWith("DEBPM") && t.text("TxTp") == a.text("TxTp") && t.text("DocNo") == a.text("DocNo")) pay = &t;
                if (pay)
                    out << QStringList{pay->text("TxTp"), it.text("DocNo"), money(0), money(0), money(0),
                                       pay->text("Details").left(35) + "- (" + sg_SqlNumber(pay->number("Amount")) + ")"}
                               .join('|');
                else {
                    const Row* own = nullptr;
                    for (const Row& t : all)
                        if (t.text("TxTp") == a.text("TxTp") && t.text("DocNo") == a.text("DocNo")) own = &t;
                    out << QStringList{a.text("TxTp"), it.text("DocNo"), money(dr ? a.number("Amount") : 0), money(dr ? 0 : a.number("Amount")),
                                       money(allocated), own ? own->text("Details") : QString()}
                               .join('|');
                }
            }
        }
        return out;
    }
    QStringList printed() const {
        QStringList out;
        for (const Row& l : lines)
            out << QStringList{l.text("TxTp"), l.text("DocNo"), QString::number(l.number("Debit"), 'f', 2),
                               QString::number(l.number("Credit"), 'f', 2), QString::number(l.number("Balance"), 'f', 2), l.text("Details")}
                       .join('|');
        return out;
    }

};

TEST_F(OpenItemStatement, OpenItemsAndWhatSettledThemForEveryAccount) {
    const auto accounts = query("SELECT DISTINCT Account FROM DEBTxan WHERE CO = '01' AND Branch = '01' AND Balance > 0 ORDER BY Account");
    ASSERT_GE(accounts.size(), 3u);
    int paymentLines = 0, allocationLines = 0;
    for (const Row& a : accounts) {
        const QString account = a.text("Account");
        SCOPED_TRACE(account.toStdString());
        ASSERT_TRUE(print(account).ok) << sg_RecordedDialogs().join('\n').toStdString() << runError.toStdString();
        EXPECT_EQ(printed(), expected(account));
        for (const Row& l : lines) {
            if (l.text("Details").contains("- (")) ++paymentLines;
            EXPECT_EQ(l.text("Account"), account);
        }
        for (size_t i = 0; i < lines.size(); ++i)
            if (i > 0 && lines[i].text("DocNo") == lines[i - 1].text("DocNo")) ++allocationLines;
    }
    EXPECT_GT(paymentLines, 0) << "a payment allocated to an open item is shown by its own document";
    EXPECT_GT(allocationLines, paymentLines) << "other allocations are shown as allocation lines";
    EXPECT_EQ(request.modCode, "DEB");
    EXPECT_EQ(request.repName, "DEB105RA");
    EXPECT_TRUE(request.mailTo.isEmpty());
}

TEST_F(OpenItemStatement, HeaderLinesItemsBelowACentAndThePdf) {
    // An item whose balance is below half a cent counts but is not listed;
    // a postal code longer than its column is cut to it.
    gData.Brantel.Execute("INSERT INTO DEBTxan (CO, Branch, SourceBranch, Account, AP, TxTp, DocNo, TranDate, Details, DrCr, Amount, "
                          "Balance) VALUES ('01', '01', '01', 'CAK001', 113, 'DEBJDR', 'TINY1', '2024/03/01', 'Rounding', 'D', 10, 0.004), "
                          "('01', '01', '01', 'CAK001', 113, 'DEBJDR', 'LONG1', '2024/03/02', "
                          "'Late charge', 'D', 5, 5)");
    gData.Brantel.Execute("UPDATE DEBMaster SET BusPostCode = '775511' WHERE CO = '01' AND Account = 'CAK001'");
    ASSERT_TRUE(print("CAK001").ok) << runError.toStdString();
    QStringList docs;
    for (const Row& l : lines) docs << l.text("DocNo");
    EXPECT_FALSE(docs.contains("TINY1"));
    ASSERT_TRUE(docs.contains("LONG1"));
    const auto master = query("SELECT * FROM DEBMaster WHERE CO = '01' AND Branch = '01' AND Account = 'CAK001'");
    EXPECT_EQ(lines[0].text("Name"), master[0].text("Name"));
    EXPECT_EQ(lines[0].text("VATNumber"), master[0].text("VATNo"));
    EXPECT_EQ(lines[0].text("BusPostCode"), "7755");
    const QString text = pdfText(pdfPath);
    EXPECT_TRUE(text.contains("Open Item Statement : CAK001")) << text.toStdString();
    EXPECT_TRUE(text.contains("LONG1"));
    EXPECT_TRUE(text.contains("Open items owing"));
}

TEST_F(OpenItemStatement, NothingOpenOrAFailedReadProducesNoStatement) {
    const struct {
        const char* drops;
        const char* account;
        const char* error;
    } cases[] = {
        {"", "NEW001", "System Error : DEBTxan Data NOT FOUND"},
        {"DEBTxanDetails", "CAK001", "SQL Error on Table: DEBTxanDetails :-"},
        {"DEBTxan", "CAK001", "SQL Error on Table: DEBTxan :-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        if (*c.drops) gData.Brantel.Execute(QStringLiteral("DROP TABLE ") + c.drops);
        sg_RecordedDialogs().clear();
        EXPECT_FALSE(print(c.account).ok);
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(errors().join('\n').contains(QLatin1String(c.error))) << errors().join('\n').toStdString();
    }
}

}  // namespace
