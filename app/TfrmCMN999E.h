#pragma once
// "Select Log-in Database ": the log-in form's database picker with a find
// panel.
#include <QDialog>
#include <QString>

class QLineEdit;
class QTableWidget;

class TfrmCMN999E : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCMN999E(QWidget* parent = nullptr);
    QString xDBName;
    QTableWidget* grdMain = nullptr;
    QLineEdit* edFind = nullptr;
    void FormShow();
    void selectRow(int row);
    // Esc: hides the find panel first, then leaves without a choice.
    void escape();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
