#pragma once
// "Select a System Message": the stored messages of a module (xModCode) of
// the company and log-in branch; Select (Enter, double click) puts the
// row's text into xReturnMsg, Exit (Esc) leaves it as it was.
#include <QDialog>
#include <QString>

class BrtGrid;

class TfrmBRT038 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT038(QWidget* parent = nullptr);
    ~TfrmBRT038() override;

    QString xModCode;
    QString xReturnMsg;

    void FormShow();
    void SelectClick();
    BrtGrid& Grid() const { return *grid_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    BrtGrid* grid_ = nullptr;
    bool shown_ = false;
};
