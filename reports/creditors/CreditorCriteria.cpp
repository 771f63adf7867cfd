#include "reports/creditors/CreditorReports.h"

#include "core/Dialogs.h"
#include "core/ui/BrtComboBox.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysCrd.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

void crd_LoadPayMethods(BrtComboBox& combo, const QString& firstEntry) {
    sld_LoadSingleCombo(QStringLiteral("SysCrdPayMthd"), combo, firstEntry);
    combo.setCurrentIndex(0);
}

QString crd_SupplierCondition(ReportPrintFlow& flow, const QString& column, const QString& account, const QString& lineText) {
    if (account.trimmed().isEmpty()) return QString();
    flow.Line(QStringLiteral("Supplier"), lineText);
    return QStringLiteral(" AND ") + column + QStringLiteral(" = ") + sg_Quoted(account.trimmed());
}

QString crd_Signed(const QString& alias, const QString& column) {
    const QString value = alias + QLatin1Char('.') + column;
    return QStringLiteral("CASE WHEN ") + alias + QStringLiteral(".DrCr = 'C' THEN ") + value + QStringLiteral(" ELSE ") +
           value + QStringLiteral(" * -1 END");
}

QString crd_DateRange(ReportPrintFlow& flow, const QString& column, const QString& from, const QString& to) {
    QString sql;
    if (!from.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" >= ") + sg_Quoted(from.trimmed());
        flow.Line(QStringLiteral("From Date"), from.trimmed());
    }
    if (!to.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" <= ") + sg_Quoted(to.trimmed());
        flow.Line(QStringLiteral("To Date"), to.trimmed());
    }
    return sql;
}

QString crd_MasterConditions(ReportPrintFlow& flow, const CreditorMasterChoice& c) {
    QString sql;
    if (c.trade == QLatin1String("B")) {
        sql += QStringLiteral(" AND T0.TRADE = 'Y'");
        flow.Line(QStringLiteral("Trade Accounts"), QStringLiteral("YES"));
    } else if (c.trade == QLatin1String("C")) {
        sql += QStringLiteral(" AND T0.TRADE = 'N'");
        flow.Line(QStringLiteral("Trade Accounts"), QStringLiteral("NO"));
    }
    if (!c.status.isEmpty()) {
        sql += QStringLiteral(" AND T0.STATUS = ") + sg_Quoted(c.status);
        flow.Line(QStringLiteral("Account Status"), c.statusText);
    }
    const auto code = [&](const BrtComboBox* combo, const char* column, const char* label) {
        const QString value = combo && combo->currentIndex() >= 0 ? sg_GetCode(combo->currentText()) : QString();
        if (value.isEmpty() || value == QLatin1String("*ALL*")) return;
        sql += QStringLiteral(" AND T0.") + QLatin1String(column) + QStringLiteral(" = ") + sg_Quoted(value);
        flow.Line(QLatin1String(label), combo->currentText());
    };
    code(c.buyer, "BUYER", "Buyer");
    if (!c.stockDay.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND T0.STOCKTAKEDATE = ") + sg_Quoted(c.stockDay.trimmed());
        flow.Line(QStringLiteral("Stock Take Day"), c.stockDay.trimmed());
    }
    code(c.group, "GROUPCODE", "Group");
    code(c.category, "CATEGORY", "Category");
    return sql;
}

QString crd_MasterOrder(const QString& sequence) {
    if (sequence == QLatin1String("A")) return QStringLiteral(" ORDER BY T0.Account ");
    if (sequence == QLatin1String("N")) return QStringLiteral(" ORDER BY T0.[Name] ");
    if (sequence == QLatin1String("S")) return QStringLiteral(" ORDER BY T0.SuppAcc ");
    return QString();
}

QString crd_MaskedBankAccNo(const QString& alias, const QString& column) {
    const QString v = alias + QLatin1Char('.') + column;
    const QString isAccNo = alias + QStringLiteral(".FieldName = 'BankAccNo'");
    return QStringLiteral("CASE WHEN %1 AND LEN(%2) > 4 THEN CONCAT(REPLICATE('*', LEN(%2) - 4), RIGHT(%2, 4)) "
                          "WHEN %1 THEN REPLICATE('*', LEN(%2)) ELSE %2 END")
        .arg(isAccNo, v);
}

// ---- other criteria controls ----

QCheckBox* crd_ConsolidateBox(QWidget* parent) {
    auto* box = new QCheckBox(QStringLiteral("Exclude Consolidation Accounts"), parent);
    box->setObjectName(QStringLiteral("chkConsolidate"));
    box->hide();
    return box;
}

void crd_ShowConsolidateBox(QCheckBox* box) {
    const bool shown = sfbrt_GetParamValue(QStringLiteral("CRD"), 35) == QLatin1String("Y");
    box->setVisible(shown);
    box->setChecked(shown);
}

QWidget* crd_RadioGroup(QWidget* parent, const QString& title,
                          std::initializer_list<std::pair<const char*, const char*>> buttons,
                          std::vector<QRadioButton*>& out) {
    auto* group = new QGroupBox(title, parent);
    auto* h = new QHBoxLayout(group);
    for (const auto& [objectName, caption] : buttons) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), group);
        b->setObjectName(QLatin1String(objectName));
        h->addWidget(b);
        out.push_back(b);
    }
    if (!out.empty()) out.front()->setChecked(true);
    return group;
}
