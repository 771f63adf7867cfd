#pragma once
// What the pick lists share: shown modally by exec() unless a test works
// the dialog itself (one runner per dialog class), whether the dialog has
// ended, and Enter and Escape as the list's own select and exit.
#include <QDialog>
#include <QKeyEvent>
#include <functional>

template <class Dialog>
struct ModalSeam {
    using Runner = std::function<void(Dialog&)>;
    static Runner& runner() {
        static Runner r;
        return r;
    }
    static void run(Dialog& dialog) {
        if (runner())
            runner()(dialog);
        else
            dialog.exec();
    }
};

template <class Dialog>
class PickDialog : public QDialog {
public:
    using QDialog::QDialog;

    static void RunModal(Dialog& dialog) { ModalSeam<Dialog>::run(dialog); }
    static void SetModalRunner(typename ModalSeam<Dialog>::Runner runner) { ModalSeam<Dialog>::runner() = std::move(runner); }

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
