#pragma once
// What the pick lists share: whether the dialog has ended, and Enter and
// Escape as the list's own select and exit. They are shown by sg_RunModal.
#include <QDialog>
#include <QKeyEvent>

template <class Dialog>
class PickDialog : public QDialog {
public:
    using QDialog::QDialog;

    // The dialog has ended (by a choice or by leaving).
    bool Closed() const { return closed_; }

protected:
    void done(int result) override {
        closed_ = true;
        QDialog::done(result);
    }
    // Enter selects and Escape leaves, unless the list says otherwise.
    virtual void enterKey() {}
    virtual void escapeKey() { reject(); }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return enterKey();
        if (e->key() == Qt::Key_Escape) return escapeKey();
        QDialog::keyPressEvent(e);
    }

private:
    bool closed_ = false;
};
