#pragma once
// The application idle lock of the main window: counts from the last
// keyboard or mouse input; once the idle time passes it locks (the caller
// minimises and shows the countdown, TfrmCMN012) and, when unlocked, counts
// again from zero.
#include <QObject>
#include <QTimer>

class TIdleLock : public QObject {
    Q_OBJECT
public:
    explicit TIdleLock(QObject* parent = nullptr);
    ~TIdleLock() override;
    void setIdleSeconds(int seconds);  // used in tests with fractions through setIdleMs
    void setIdleMs(int ms);
    int idleMs() const { return idleMs_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    bool locked() const { return locked_; }
    void unlock();

signals:
    void lock();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restart();
    QTimer timer_;
    int idleMs_ = 0;
    bool enabled_ = false;
    bool locked_ = false;
};
