#include "demo/DemoStatementActions.h"

#include "demo/DemoSql.h"

namespace brt::demo {

void generateStatementActions(const GenContext& ctx, const StatementSink& sink) {
    const QString co = sqlText(ctx.database == QLatin1String("wholesale") ? QStringLiteral("02") : QStringLiteral("01"));
    for (int no : {46, 55, 56, 57})
        for (const char* group : {"MGR", "SUPER"})
            sink(QStringLiteral("INSERT INTO SYSGrpAccess (CO, UserGroup, ModCode, AccessNo, Options) VALUES (%1, %2, N'DEB', %3, N'Y')")
                     .arg(co, sqlText(QLatin1String(group)), sqlInt(no)));
    // The retailer moves debtors' documents between its branches (company
    // parameter 79): the statement offers Move to Branch.
    if (ctx.database != QLatin1String("wholesale"))
        sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) VALUES (%1, N'', N'', N'', 79, N'Y')")
                 .arg(co));
}

}  // namespace brt::demo

BRT_DEMO_GENERATORS(DemoStatementActions) {
    registerGenerator({"debtor_statement_actions", &generateStatementActions, {"company"}, {"SYSGrpAccess", "SYSParameter"}, {}});
}
