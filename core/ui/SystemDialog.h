#pragma once
// What the system dialogs share: a fixed client size (taller when a text
// needs it), placement, the self-closing timer, Enter on the dialogs with a
// "Close" button, and the way their read-only boxes show the texts they are
// given.
#include <QDialog>

class QLabel;
class QTextEdit;
class QTimer;

class TSystemDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSystemDialog(QWidget* parent = nullptr);

    // Milliseconds after showing that the dialog closes itself; 0 or less
    // keeps it open.
    void startAutoClose(int ms);
    void centreOnScreen();

    // Texts arrive with CR (and CR LF) line breaks.
    static QString displayText(const QString& text);
    static void setBoxText(QTextEdit* box, const QString& text, bool centred);
    static void setPicture(QLabel* label, int mainImageIndex);

protected:
    // Enter closes the dialogs that have a "Close" button.
    void setCloseOnEnter(bool on) { closeOnEnter_ = on; }
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Fills the controls from the x-fields; runs once, before the first show.
    virtual void formShow() {}
    // After formShow: a text longer than its box makes the dialog taller.
    void fitBoxes();

private:
    bool closeOnEnter_ = false;
    bool shown_ = false;
    QTimer* autoClose_ = nullptr;
};
