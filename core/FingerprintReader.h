#pragma once
// Fingerprint readers. The suite drives its two readers (a DigitalPersona
// verification control, "01", and a ZKTeco fingerprint engine, "02")
// through the vendors' components; here one reader interface carries what
// the log-in asks of either, and the workstation's reader is a simulator:
// a finger put on it is a template file dropped into its capture folder.
//
// Templates are this program's own format, one line of text:
//   BRTFP1;<label>;x,y,a;x,y,a;...
// the minutiae of a finger (position 0..255, angle 0..359). A capture of a
// finger holds most of its minutiae, slightly moved, and a few strays; two
// templates verify when at least 70% of the registered minutiae have a
// captured one within 6 points and 20 degrees.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

class TFingerHasher;

struct TMinutia {
    int x = 0, y = 0, angle = 0;
};

class TFingerTemplate {
public:
    QString label;
    std::vector<TMinutia> minutiae;

    // The registered template of a finger, the same for every build.
    static TFingerTemplate enrolled(const QString& label);
    // A capture of that finger: `take` (from 0) gives another placement.
    static TFingerTemplate captured(const QString& label, int take = 0);
    // False (and an empty template) when the bytes are not a template.
    static bool parse(const QByteArray& bytes, TFingerTemplate* out);
    QByteArray bytes() const;
};

// True when the captured template verifies against the registered one.
bool fp_Verify(const QByteArray& registered, const QByteArray& captured);

// The reader as the log-in forms use it. Events arrive on the main thread.
class TFingerprintReader : public QObject {
    Q_OBJECT
public:
    explicit TFingerprintReader(QObject* parent = nullptr) : QObject(parent) {}
    // 0: the engine runs; anything else: it could not start.
    virtual int InitEngine() = 0;
    virtual void EndEngine() = 0;
    virtual QString SensorSN() const = 0;
    // Enrolment: a finger is registered after EnrollIndex further presses.
    virtual void BeginEnroll() = 0;
    virtual bool IsRegister() const = 0;
    virtual int EnrollIndex() const = 0;
    virtual void CancelEnroll() = 0;
    virtual void CancelCapture() = 0;
    // The verification of a captured template against a registered one.
    virtual bool VerFinger(const QByteArray& registered, const QByteArray& captured) const = 0;
    // The last sensor image: 8-bit grey, ImageWidth × ImageHeight.
    virtual QByteArray Image() const = 0;
    virtual int ImageWidth() const = 0;
    virtual int ImageHeight() const = 0;

signals:
    // A finger was read (OnCapture); the template is empty when unreadable.
    void OnCapture(bool success, const QByteArray& featureSet);
    // Quality of the finger read: 0 good, -1 suspicious, other not good.
    void OnFeatureInfo(int quality);
    void OnImageReceived();
    // An enrolment finished with this registered template.
    void OnEnroll(const QByteArray& registered);
};

// The simulator. Files that appear in the capture folder are read (and
// removed) as fingers put on the reader; a file may hold the template as it
// is, or enciphered by TFingerHasher ("BRTFPENC:" + the cipher text).
class TFingerprintSimulator : public TFingerprintReader {
    Q_OBJECT
public:
    explicit TFingerprintSimulator(QString captureFolder, QObject* parent = nullptr);
    ~TFingerprintSimulator() override;
    void setHasher(const TFingerHasher* hasher) { hasher_ = hasher; }
    // A folder that cannot be used makes InitEngine fail.
    int InitEngine() override;
    void EndEngine() override;
    QString SensorSN() const override { return serial_; }
    void BeginEnroll() override;
    bool IsRegister() const override { return enrolIndex_ > 0; }
    int EnrollIndex() const override { return enrolIndex_; }
    void CancelEnroll() override { enrolIndex_ = 0; }
    void CancelCapture() override { pending_.clear(); }
    bool VerFinger(const QByteArray& registered, const QByteArray& captured) const override {
        return fp_Verify(registered, captured);
    }
    QByteArray Image() const override { return image_; }
    int ImageWidth() const override { return kImageSize; }
    int ImageHeight() const override { return kImageSize; }

    // A finger on the reader (what a file in the capture folder does).
    void Present(const QByteArray& fileBytes);
    // Looks at the capture folder once (the timer does it every 300 ms).
    void Poll();
    QString captureFolder() const { return folder_; }

    static constexpr int kImageSize = 128;
    static constexpr int kEnrolPresses = 3;

private:
    QByteArray readable(const QByteArray& fileBytes) const;
    void drawImage(const TFingerTemplate& t);
    QString folder_, serial_;
    const TFingerHasher* hasher_ = nullptr;
    QTimer poll_;
    bool running_ = false;
    int enrolIndex_ = 0;
    QByteArray firstEnrolPress_, image_, pending_;
};

inline constexpr const char* kEncipheredTemplatePrefix = "BRTFPENC:";
