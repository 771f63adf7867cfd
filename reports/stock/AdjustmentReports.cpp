#include "reports/stock/AdjustmentReports.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/run/SysTempTables.h"

#include <QLineEdit>
#include <QStandardItemModel>

QString adj_Text(const QString& value, int width) { return sg_Quoted(width > 0 ? value.left(width) : value); }
QString adj_Number(double value) { return sg_Quoted(sg_SqlNumber(value)); }

QString adj_Insert(const QString& table, const QStringList& columns, const QStringList& values) {
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ( ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" ) VALUES ( ") + values.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

bool adj_Read(const QString& sql, brt::db::ResultSet& rows, const QString& errorNo, const QString& table, const QString& unit,
              const QString& routine, const QString& message) {
    try {
        rows = gData.Brantel.OpenDataSet(sql);
        return true;
    } catch (const brt::db::DbError& e) {
        const QString lead = message.isEmpty() ? QStringLiteral("SQL Error on Table: ") + table + QStringLiteral(" :-\r") : message;
        sg_ShowError(errorNo, lead + e.message(), unit, routine);
        rows = brt::db::ResultSet();
        return false;
    }
}

bool adj_CreateTable(ReportPlan& plan, const QString& name, const std::vector<ReportPrintFlow::WorkColumn>& columns) {
    stt_BeginTable(name);
    for (const auto& c : columns) stt_AddColumn(QLatin1String(c.name), QLatin1String(c.type), c.length);
    if (!stt_CreateTable()) return false;
    plan.workTables.push_back(name);
    return true;
}

// ---- the check list ----

TCheckListCombo::TCheckListCombo(QWidget* parent) : QComboBox(parent), model_(new QStandardItemModel(this)) {
    setModel(model_);
    setEditable(true);
    lineEdit()->setReadOnly(true);
    connect(model_, &QStandardItemModel::itemChanged, this, [this] { showText(); });
}

void TCheckListCombo::clearItems() {
    model_->clear();
    showText();
}

void TCheckListCombo::addCheckItem(const QString& text) {
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    model_->appendRow(item);
    showText();
}

int TCheckListCombo::itemCount() const { return model_->rowCount(); }
QString TCheckListCombo::itemText(int index) const { return model_->item(index) ? model_->item(index)->text() : QString(); }

bool TCheckListCombo::checked(int index) const {
    const QStandardItem* item = model_->item(index);
    return item && item->checkState() == Qt::Checked;
}

void TCheckListCombo::setChecked(int index, bool on) {
    if (QStandardItem* item = model_->item(index)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList TCheckListCombo::checkedItems() const {
    QStringList out;
    for (int i = 0; i < itemCount(); ++i)
        if (checked(i)) out << itemText(i);
    return out;
}

QString TCheckListCombo::joinedText() const { return checkedItems().join(QLatin1Char(',')); }

void TCheckListCombo::showText() {
    if (lineEdit()) lineEdit()->setText(joinedText());
}
