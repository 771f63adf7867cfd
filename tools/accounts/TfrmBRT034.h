#pragma once
// "Print Audit Enquiry": the print-audit rows of the company and log-in
// branch, newest first, by transaction type (xStartTxTp to start with,
// blank for all: the newest 2000), searched by user, module or date.
#include <QDialog>
#include <QString>
#include <memory>

class BrtComboBox;
class BrtGrid;
class MessageStatusBar;
class QLabel;
class QLineEdit;
class QWidget;
namespace Ui {
class TfrmBRT034;
}

class TfrmBRT034 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT034(QWidget* parent = nullptr);
    ~TfrmBRT034() override;

    QString xStartTxTp;

    void FormShow();
    void Load_FilterTxTp();
    void FilterChanged();
    void BuildGrid(const QString& condition = QString());
    // F2 "User Code", F3 "Module", F4 "Date": the search panel.
    void OpenSearch(const QString& kind);
    // "&Search" with the panel's text.
    void Search(const QString& text);
    void EscapeKey();

    const QString& Filter() const { return sFilter; }
    BrtComboBox& FilterCombo() const { return *cmbFilter_; }
    BrtGrid& Grid() const { return *grid_; }
    int RowCount() const;
    QString CellText(int row, const QString& field) const;
    bool SearchShown() const;
    QString SearchKind() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::TfrmBRT034> ui;
    QString sFilter;
    BrtComboBox* cmbFilter_ = nullptr;
    BrtGrid* grid_ = nullptr;
    MessageStatusBar* status_ = nullptr;
    QWidget* searchPanel_ = nullptr;
    QLabel* searchLabel_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    bool shown_ = false;
    bool loading_ = false;
};
