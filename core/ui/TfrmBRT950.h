#pragma once
// "System Parameter & Access Codes": every parameter and access value loaded
// for the logged-in user, read from memory.
#include <QDialog>
#include <memory>

class QTableWidget;
class TGridSearchBar;
namespace Ui {
class TfrmBRT950;
}

class TfrmBRT950 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBRT950(QWidget* parent = nullptr);
    ~TfrmBRT950() override;

    // Fills both grids from gParameters and gAccessRules.
    void FormShow();
    // Ctrl+S: the search bar of the grid that has the focus (the parameters
    // grid first) appears or goes.
    void dxSearchClick();
    // F10: a visible search bar goes first (parameters, then access);
    // otherwise the window closes.
    void dxCloseClick();

    QTableWidget* grdParams() const;
    QTableWidget* grdAccess() const;
    TGridSearchBar* paramsSearch() const { return paramsSearch_; }
    TGridSearchBar* accessSearch() const { return accessSearch_; }

private:
    std::unique_ptr<Ui::TfrmBRT950> ui;
    TGridSearchBar *paramsSearch_ = nullptr, *accessSearch_ = nullptr;
};
