#include "demo/DemoStatementMailing.h"

#include "demo/DemoSql.h"

namespace brt::demo {

void generateStatementMailing(const GenContext& ctx, const StatementSink& sink) {
    const bool retail = ctx.database != QLatin1String("wholesale");
    const QString co = sqlText(retail ? QStringLiteral("01") : QStringLiteral("02"));
    const QStringList branches = retail ? QStringList{"HO", "01", "02", "03"} : QStringList{"HO", "01"};
    for (const QString& b : branches)
        sink(QStringLiteral("INSERT INTO SYSMessage (CO, Branch, ModCode, MsgCode, MsgName, MsgText) VALUES "
                            "(%1, %2, N'DEB', N'STMT', N'Statement message', N'Dear customer, your statement of account and the "
                            "invoices and credit notes of the period are attached. Thank you for your business.'), "
                            "(%1, %2, N'DEB', N'STM01', N'Monthly statement', N'Please find your statement attached. Kindly settle "
                            "the amount due by the end of the month.'), "
                            "(%1, %2, N'DEB', N'STM02', N'Overdue reminder', N'Your account is overdue. Please contact our credit "
                            "controller if you''ve already paid.')")
                 .arg(co, sqlText(b)));
    // Two WhatsApp contacts of one account, neither with an e-mail address.
    sink(QStringLiteral("INSERT INTO DEBContacts (CO, Branch, Account, PrtySeq, Title, Name, Surname, CellPhone, EMail, Status, SMSTxans, "
                        "SMSOTP, MailStmt, WhatsAppStmt, WhatsAppTxans) SELECT CO, Branch, Account, 60 + n.Seq, N'Mr', n.Name, n.Surname, "
                        "n.Cell, N'', N'A', N'N', N'N', N'N', N'Y', N'Y' FROM DEBContacts, (SELECT 1 AS Seq, N'Sipho' AS Name, N'Khumalo' AS "
                        "Surname, N'082-555-9061' AS Cell UNION ALL SELECT 2, N'Pieter', N'van Wyk', N'082-555-9062') n WHERE CO = %1 AND "
                        "Account = N'CAK001' AND PrtySeq = 1")
             .arg(co));
    // The accounts office of an account under its first contact's address.
    sink(QStringLiteral("INSERT INTO DEBContacts (CO, Branch, Account, PrtySeq, Title, Name, Surname, CellPhone, EMail, Status, SMSTxans, "
                        "SMSOTP, MailStmt, WhatsAppStmt, WhatsAppTxans) SELECT CO, Branch, Account, 70, N'Ms', N'Accounts', N'Office', "
                        "N'082-555-9070', EMail, N'A', N'N', N'N', N'Y', N'N', N'N' FROM DEBContacts WHERE CO = %1 AND Account = N'BAK001' "
                        "AND PrtySeq = 1")
             .arg(co));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoStatementMailing) {
    registerGenerator({"statement_mailing", &generateStatementMailing, {"company"}, {"DEBContacts", "SYSMessage"}, {"DEBContacts"}});
}
