#include "reporting/forms/TfrmBRT101.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/run/SysReport.h"
#include "ui_TfrmBRT101.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

namespace {

using Variant = TfrmBRT101::Variant;

// One filter list, in the order the conditions are built.
struct ListDef {
    const char* name;
    const char* caption;
    const char* table;        // empty: the fixed account-type items
    const char* codeColumn;
    const char* nameColumn;
    const char* one;          // the condition's column for one item ...
    const char* several;      // ... and for several
    const char* oneLabel;     // criteria line labels of the current dialog
    const char* severalLabel;
    const char* routeLabel;   // ... and of the route dialog
    QString TfrmBRT101::*aliasField;
    bool current, route;      // which dialogs have the list
};

const ListDef kLists[] = {
    {"clArea", "Area", "DEBArea", "Area", "Description", "AREA = ", "AREA IN ( ", "Area Codes", "Area", "Area",
     &TfrmBRT101::xPDArea, true, true},
    {"clRegion", "Region", "DEBREGION", "Region", "Description", "REGION = ", "REGION IN ( ", "Region", "Region", "Region",
     &TfrmBRT101::xPDRegion, true, true},
    // The route filter carries the region's alias.
    {"clRoute", "Route", "DEBROUTE", "Route", "Description", "Route = ", "ROUTE IN ( ", "Route", "Route", "Route",
     &TfrmBRT101::xPDRegion, false, true},
    {"clCustGroup", "Customer Group", "DEBGROUP", "CustGroup", "Description", "GROUPCODE = ", "GROUPCODE IN ( ",
     "Debtor Groups", "Debtor Groups", "Customer Group", &TfrmBRT101::xPDCustGrp, true, true},
    {"clCategory1", "Category 1", "DEBCategory1", "Category1", "Description", "CATEGORY = ", "CATEGORY IN ( ", "Category 1",
     "Category 1", "Category 1", &TfrmBRT101::xPDCat1, true, true},
    {"clCategory2", "Category 2", "DEBCategory2", "Category2", "Description", "CATEGORY2 = ", "CATEGORY2 IN ( ", "Category 2",
     "Category 2", "Category 2", &TfrmBRT101::xPDCat2, true, true},
    {"clSalesrep", "Salesrep", "SysSalesReps", "RepCode", "RepName", "SALESREP = ", "SALESREP IN ( ", "Salesrep", "Salesrep",
     "Salesrep", &TfrmBRT101::xPDSalesRep, true, true},
    {"clAccountType", "Account Type", "", "", "", "SALETYPE = ", "SALETYPE IN ( ", "Account Type", "Account Type",
     "Account Type", &TfrmBRT101::xPDAccType, true, true},
    // The CRM filter carries the account type's alias.
    {"clCRM", "CRM Manager", "DEBCRMMaster", "CRMCode", "CRMName", "CRMCode = ", "CRMCode IN ( ", "CRM Manager", "CRM Manager",
     "", &TfrmBRT101::xPDAccType, true, false},
};

const char* const kAccountTypes[][2] = {{"C", "Cash Sales Only"}, {"A", "Account Sales Only"}, {"B", "Both Cash & Account Sales"}};

bool inVariant(const ListDef& d, Variant v) { return v == Variant::Current ? d.current : d.route; }

QListWidgetItem* addItem(QListWidget* list, const QString& text, const QString& code, const QString& name) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, code);
    item->setData(Qt::UserRole + 1, name);
    return item;
}

}  // namespace

TfrmBRT101::TfrmBRT101(Variant variant, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmBRT101>()), variant_(variant) {
    ui->setupUi(this);
    if (variant_ == Variant::Route) {
        setWindowTitle(QStringLiteral("Debtors : Additional Selection Critera"));
        ui->lblPanel0->setText(QStringLiteral("BRT103"));
        ui->chkMail->hide();
        ui->chkSMS->hide();
        ui->chkVIP->hide();
    }
    auto* popup = new QMenu(this);
    const auto command = [this](ListCommand c) {
        for (auto& [name, list] : lists_)
            if (list->hasFocus()) ListCommandOn(list, c);
    };
    popup->addAction(QStringLiteral("Select &All"), this, [command] { command(ListCommand::SelectAll); });
    popup->addAction(QStringLiteral("&De-Select ALL"), this, [command] { command(ListCommand::DeselectAll); });
    popup->addAction(QStringLiteral("&Invert Selection"), this, [command] { command(ListCommand::Invert); });
    int n = 0;
    for (const ListDef& d : kLists) {
        if (!inVariant(d, variant_)) continue;
        auto* box = new QGroupBox(QLatin1String(d.caption), this);
        auto* layout = new QVBoxLayout(box);
        auto* list = new QListWidget(box);
        list->setObjectName(QLatin1String(d.name));
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        layout->addWidget(list);
        ui->layLists->addWidget(box, n / 4, n % 4);
        ++n;
        lists_[QLatin1String(d.name)] = list;
        connect(list, &QWidget::customContextMenuRequested, this,
                [popup, list](const QPoint& at) { list->setFocus(); popup->exec(list->mapToGlobal(at)); });
    }
    connect(ui->dxAccept, &QPushButton::clicked, this, [this] { dxAcceptClick(); });
    connect(ui->dxExit, &QPushButton::clicked, this, [this] { dxExitClick(); });
    auto* acAccept = new QAction(this);
    acAccept->setShortcut(Qt::Key_F10);
    connect(acAccept, &QAction::triggered, this, [this] { dxAcceptClick(); });
    addAction(acAccept);
}

TfrmBRT101::~TfrmBRT101() = default;

QListWidget* TfrmBRT101::List(const QString& name) const {
    const auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : it->second;
}

QCheckBox* TfrmBRT101::Box(const QString& name) const { return findChild<QCheckBox*>(name); }

void TfrmBRT101::Tick(const QString& name, const QStringList& codes) {
    QListWidget* list = List(name);
    if (!list) return;
    for (int i = 0; i < list->count(); ++i)
        if (codes.contains(list->item(i)->data(Qt::UserRole).toString())) list->item(i)->setCheckState(Qt::Checked);
}

void TfrmBRT101::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

QString TfrmBRT101::alias(const QString& a) const { return a.trimmed().isEmpty() ? QString() : a.trimmed() + QLatin1Char('.'); }

void TfrmBRT101::FormShow() {
    xReturnSQL.clear();
    xSelected = QStringLiteral("N");
    ui->chkMail->setChecked(false);
    ui->chkSMS->setChecked(false);
    ui->chkVIP->setChecked(false);
    sr_ClearExtraCriteria();
    xCriteriaLines.clear();
    if (variant_ == Variant::Current && !xALL.trimmed().isEmpty())
        xPDArea = xPDRegion = xPDCustGrp = xPDCat1 = xPDCat2 = xPDSalesRep = xPDAccType = xPDMail = xPDSMS = xPDVIP = xALL;
    const QString nolock = variant_ == Variant::Current ? QStringLiteral(" WITH (NOLOCK)") : QString();
    for (const ListDef& d : kLists) {
        QListWidget* list = List(QLatin1String(d.name));
        if (!list) continue;
        list->clear();
        if (!*d.table) {
            for (const auto& t : kAccountTypes)
                addItem(list, QLatin1String(t[0]) + QStringLiteral(" - ") + QLatin1String(t[1]), QLatin1String(t[0]), QLatin1String(t[1]));
            continue;
        }
        BrtQuery q(QStringLiteral("vLoadQuery1"), &gData.Brantel);
        q.SetSQL(QStringLiteral("SELECT %1, %2 FROM %3%4 WHERE CO = %5 ORDER BY %1")
                     .arg(QLatin1String(d.codeColumn), QLatin1String(d.nameColumn), QLatin1String(d.table), nolock, sg_Quoted(gCO)));
        try {
            q.Open();
        } catch (const brt::db::DbError& e) {
            // The list stays empty; the dialog remains usable.
            sg_ShowError(QStringLiteral("BRT101-1"), QStringLiteral("SQL Error Reading Table :\r") + e.message(),
                         QStringLiteral("BRT101"), QStringLiteral("LoadCombo"));
            continue;
        }
        for (; !q.Eof(); q.Next()) {
            const QString code = q.Fields(0).AsString().trimmed(), name = q.Fields(1).AsString().trimmed();
            addItem(list, name + QStringLiteral(" - ") + code, code, name);
        }
    }
}

void TfrmBRT101::dxAcceptClick() {
    QString sql;
    for (const ListDef& d : kLists) {
        QListWidget* list = List(QLatin1String(d.name));
        if (!list) continue;
        QStringList values, names;
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            if (item->checkState() != Qt::Checked) continue;
            values << sg_Quoted(item->data(Qt::UserRole).toString());
            names << (variant_ == Variant::Route ? values.last() : item->data(Qt::UserRole + 1).toString());
        }
        if (values.isEmpty()) continue;
        const QString prefix = alias(this->*d.aliasField);
        const bool route = variant_ == Variant::Route;
        if (values.size() == 1) {
            sql += QStringLiteral(" AND ") + prefix + QLatin1String(d.one) + values.first();
            addCriterion(QLatin1String(route ? d.routeLabel : d.oneLabel), names.first());
        } else {
            sql += QStringLiteral(" AND ") + prefix + QLatin1String(d.several) + values.join(QLatin1Char(',')) + QLatin1Char(')');
            addCriterion(QLatin1String(route ? d.routeLabel : d.severalLabel), names.join(QStringLiteral(", ")) + QStringLiteral(", "));
        }
    }
    if (variant_ == Variant::Current) {
        const QString mail = alias(xPDMail) + QStringLiteral("COMMSMTHD = 'M'");
        const QString sms = alias(xPDSMS) + QStringLiteral("COMMSMTHD = 'S'");
        // An account has one method: both boxes mean accounts of either.
        if (ui->chkMail->isChecked() && ui->chkSMS->isChecked())
            sql += QStringLiteral(" AND (") + mail + QStringLiteral(" OR ") + sms + QLatin1Char(')');
        else if (ui->chkMail->isChecked())
            sql += QStringLiteral(" AND ") + mail;
        else if (ui->chkSMS->isChecked())
            sql += QStringLiteral(" AND ") + sms;
        if (ui->chkVIP->isChecked()) sql += QStringLiteral(" AND ") + alias(xPDVIP) + QStringLiteral("VIP       = 'Y'");
    }
    xReturnSQL = sql;
    xSelected = sql.trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("Y");
    accept();
}

void TfrmBRT101::dxExitClick() {
    xReturnSQL.clear();
    xSelected = QStringLiteral("N");
    reject();
}

void TfrmBRT101::ListCommandOn(QListWidget* list, ListCommand command) {
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool on = command == ListCommand::SelectAll || (command == ListCommand::Invert && item->checkState() != Qt::Checked);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmBRT101::addCriterion(const QString& criterion, const QString& value) {
    xCriteriaLines.push_back({criterion, value});
    sr_AddExtraCriteria(criterion, value);
}
