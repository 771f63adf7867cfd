#include "reporting/forms/CheckListCombo.h"

#include <QLineEdit>
#include <QStandardItemModel>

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
