#include "app/TfrmCMN997A.h"

#include "app/ShellWidgets.h"
#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCMN997A::TfrmCMN997A(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Shard Branches "));
    auto* lay = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    edCompany = shell::readOnly(this);
    edBranch = shell::readOnly(this);
    top->addWidget(new QLabel(QStringLiteral("Company"), this), 0, 0);
    top->addWidget(edCompany, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Branch"), this), 1, 0);
    top->addWidget(edBranch, 1, 1);
    lay->addLayout(top);
    auto* box = new QGroupBox(QStringLiteral("[ Shared Branches ]"), this);
    auto* bl = new QGridLayout(box);
    QLineEdit** fields[] = {&edSHSTK, &edSHCRD, &edSHDEB, &edSHGLG, &edSHPUR, &edSHVIP};
    const char* labels[] = {"Stock Branch", "Creditors Branch", "Debtors Branch", "General Ledger Branch",
                            "Purchasing Branch", "Loyalty Cards Branch"};
    for (int i = 0; i < 6; ++i) {
        *fields[i] = shell::readOnly(box);
        bl->addWidget(new QLabel(QLatin1String(labels[i]), box), i, 0);
        bl->addWidget(*fields[i], i, 1);
    }
    lay->addWidget(box);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    lay->addWidget(exit);
    lay->addWidget(shell::formStatusBar(this, QStringLiteral("CMN997A"), QStringLiteral("Shared Branches")));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmCMN997A::FormShow() {
    edCompany->setText(gCO + QStringLiteral(" - ") + gCOName);
    edBranch->setText(gBranch + QStringLiteral(" - ") + gBRName);
    BrtQuery q(QStringLiteral("qryShares"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT * FROM SysBRShare WITH (NOLOCK)  WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gBranch));
    try {
        q.Open();
        if (q.Eof()) {
            sg_ShowError(QStringLiteral("900001"), QStringLiteral("NO Shared Branches Loaded"), QStringLiteral("CMN997A"),
                         QStringLiteral("FormShow"));
            return false;
        }
        const char* columns[] = {"SHSTK", "SHCRD", "SHDEB", "SHGLG", "SHPUR", "SHVIP"};
        QLineEdit* fields[] = {edSHSTK, edSHCRD, edSHDEB, edSHGLG, edSHPUR, edSHVIP};
        for (int i = 0; i < 6; ++i) {
            QString name;
            sld_GetBranchName(gCO, q.FieldByName(QLatin1String(columns[i])).AsString(), name);
            fields[i]->setText(gRetText[1]);
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("900002"), QStringLiteral("SQL Error on Table: SysBRShare :-") + kCR + e.message(),
                     QStringLiteral("CMN997A"), QStringLiteral("FormShow"));
        return false;
    }
    return true;
}
