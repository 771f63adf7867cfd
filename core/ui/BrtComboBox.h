#pragma once
// The drop-down list the combo loaders fill: "code - description" items and
// at most kComboMaxDropDown visible rows. In column mode (the VAT-code list)
// each item has several text columns, shown side by side in the drop-down.
#include "core/SysLoadCombo.h"

#include <QComboBox>

class QStandardItemModel;

class BrtComboBox : public QComboBox, public ComboSink, public ColumnComboSink {
    Q_OBJECT
public:
    explicit BrtComboBox(QWidget* parent = nullptr);

    // ComboSink
    void clearItems() override;
    void addItem(const QString& text) override;
    int itemCount() const override { return count(); }
    void setDropDownCount(int rows) override { setMaxVisibleItems(rows > 0 ? rows : 1); dropDown_ = rows; }
    int dropDownCount() const override { return dropDown_; }

    // ColumnComboSink: switches to column mode on first use.
    void addRow(const QStringList& columns) override;

    // The code in front of the first "-" of the current item ("*ALL*" for a
    // first entry of all).
    QString currentCode() const;
    // Selects the item whose code is the given one; false when none.
    bool selectCode(const QString& code);

private:
    void useColumns(int columns);
    QStandardItemModel* columns_ = nullptr;
    int dropDown_ = 10;
};
