#pragma once
// The drop-down check list of the forms (transaction types): its text joins
// the ticked items with ",".
#include <QComboBox>
#include <QString>
#include <QStringList>

class QStandardItemModel;

// A drop-down list of ticked items whose text joins the ticked ones with ",".
class TCheckListCombo : public QComboBox {
    Q_OBJECT

public:
    explicit TCheckListCombo(QWidget* parent = nullptr);
    void clearItems();
    void addCheckItem(const QString& text);
    int itemCount() const;
    QString itemText(int index) const;
    bool checked(int index) const;
    void setChecked(int index, bool on);
    QStringList checkedItems() const;
    // The ticked items joined by ",".
    QString joinedText() const;

private:
    void showText();
    QStandardItemModel* model_;
};
