#pragma once
// "Query Builder Report Writer": the editor of one stored query (add,
// update or delete) with its placeholders, parameter flags and checks.
#include <QDialog>
#include <QString>
#include <map>
#include <vector>

class BrtComboBox;
class MessageStatusBar;
class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class TfrmUTL971 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUTL971(QWidget* parent = nullptr);

    int xFunction = 1;  // 1 add, 2 update, 3 delete
    int xRecID = 0;
    QString sFlags;
    int sAccessLevel = 99;

    void FormShow();
    // F10: the checks, then the write; false when a check failed (the
    // editor stays open with the message on the status bar).
    bool Save();
    // Puts text at the caret of the SQL memo.
    void InsertText(const QString& text);
    void SelectTable(const QString& table);

    QLineEdit& edName() const { return *edName_; }
    QLineEdit& edDescription() const { return *edDesc_; }
    QPlainTextEdit& memSQL() const { return *memSQL_; }
    BrtComboBox& cmbTables() const { return *cmbTables_; }
    BrtComboBox& cmbFields() const { return *cmbFields_; }
    BrtComboBox& cmbLevel() const { return *cmbLevel_; }
    // The radio group of a parameter ("Company", "Branch", "Dates",
    // "Periods"): 0 None, 1 and 2 its choices.
    void setChoice(const QString& group, int choice);
    int choice(const QString& group) const;
    QString StatusText() const;
    QPushButton& btnSave() const { return *btnSave_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool refuse(QWidget* field, const QString& message);
    void loadRow();

    QLineEdit *edName_, *edDesc_;
    BrtComboBox *cmbTables_, *cmbFields_, *cmbLevel_;
    QPlainTextEdit* memSQL_;
    QWidget* panel_;
    QPushButton* btnSave_;
    MessageStatusBar* status_;
    std::map<QString, QButtonGroup*> groups_;
    bool shown_ = false;
};
