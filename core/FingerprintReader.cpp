/*
 * Simulates a fingerprint reader: files dropped in a folder count as finger presses. A timer runs
 * Poll, which takes one file off the folder and hands it to Present; that deciphers and parses it,
 * draws an image and emits signals either for a capture or for a running enrolment. Templates are
 * lists of points with an angle, made repeatably from a label and compared by fp_Verify within
 * fixed tolerances. InitEngine must succeed before polling starts.
 */
#include "core/FingerprintReader.h"

#include "core/FingerHasher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

constexpr int kMinutiae = 24;
// The limits fp_Verify allows: distance on each axis, angle in degrees, and the share of
// registered points that must be found again.
constexpr int kMatchDistance = 6;
constexpr int kMatchAngle = 20;
constexpr int kMatchPercent = 70;
const QByteArray kMagic = QByteArrayLiteral("BRTFP1");

// A stream of bytes drawn from a text: the same text, the same bytes.
class Draw {
public:
    explicit Draw(const QString& seed) : seed_(seed.toUtf8()) {}
    // Two bytes make a number from 0 to 65535, reduced to 0 up to below - 1, so below must be
    // positive. A SHA-256 block of 32 bytes serves 16 draws; then the seed is hashed with the next
    // counter. The even length keeps pos_ + 1 inside the block.
    int next(int below) {
        if (pos_ >= block_.size()) {
            block_ = QCryptographicHash::hash(seed_ + QByteArray::number(counter_++), QCryptographicHash::Sha256);
            pos_ = 0;
        }
        const int v = (quint8(block_[pos_]) << 8) | quint8(block_[pos_ + 1]);
        pos_ += 2;
        return v % below;
    }

private:
    QByteArray seed_, block_;
    int pos_ = 0, counter_ = 0;
};

// The shorter way round the circle: 350 and 10 differ by 340, which gives 20.
int angleDiff(int a, int b) {
    const int d = std::abs(a - b) % 360;
    return d > 180 ? 360 - d : d;
}

}  // namespace

TFingerTemplate TFingerTemplate::enrolled(const QString& label) {
    TFingerTemplate t;
    t.label = label;
    Draw d(QStringLiteral("finger:") + label);
    // Positions run from 16 to 239 and angles from 0 to 359. Braces fix the order of the draws
    // from left to right, so a label gives the same template every time.
    for (int i = 0; i < kMinutiae; ++i) t.minutiae.push_back({16 + d.next(224), 16 + d.next(224), d.next(360)});
    return t;
}

TFingerTemplate TFingerTemplate::captured(const QString& label, int take) {
    const TFingerTemplate base = enrolled(label);
    TFingerTemplate t;
    t.label = label;
    Draw d(QStringLiteral("capture:%1:%2").arg(label).arg(take));
    // Most minutiae come out a little moved; two are missed and two strays
    // are read that the finger does not have.
    const int missed1 = d.next(kMinutiae), missed2 = d.next(kMinutiae);
    for (int i = 0; i < kMinutiae; ++i) {
        // The two draws may fall on the same index; then 23 points are kept instead of 22, and
        // with the two strays the result has 25 instead of 24.
        if (i == missed1 || i == missed2) continue;
        const TMinutia& m = base.minutiae[size_t(i)];
        // Shifts of at most 3 per axis and 10 degrees stay within the limits of fp_Verify. Adding
        // 360 keeps the remainder from going negative: 2 - 10 + 360 gives 352.
        t.minutiae.push_back({m.x + d.next(7) - 3, m.y + d.next(7) - 3, (m.angle + d.next(21) - 10 + 360) % 360});
    }
    for (int i = 0; i < 2; ++i) t.minutiae.push_back({d.next(256), d.next(256), d.next(360)});
    return t;
}

bool TFingerTemplate::parse(const QByteArray& bytes, TFingerTemplate* out) {
    *out = TFingerTemplate();
    const QList<QByteArray> parts = bytes.trimmed().split(';');
    // The form is magic, label and at least one point, as in "BRTFP1;A;10,20,30". On any failure
    // out is left as an empty template, since it is filled only at the end.
    if (parts.size() < 3 || parts[0] != kMagic) return false;
    TFingerTemplate t;
    t.label = QString::fromUtf8(parts[1]);
    for (int i = 2; i < parts.size(); ++i) {
        const QList<QByteArray> v = parts[i].split(',');
        if (v.size() != 3) return false;
        bool ok1 = false, ok2 = false, ok3 = false;
        TMinutia m{v[0].toInt(&ok1), v[1].toInt(&ok2), v[2].toInt(&ok3)};
        // Only the angle has a range check; coordinates may be any integer, so users of a template
        // must check bounds themselves.
        if (!ok1 || !ok2 || !ok3 || m.angle < 0 || m.angle >= 360) return false;
        t.minutiae.push_back(m);
    }
    *out = t;
    return true;
}

// The inverse of parse. The label is written as it is and must not contain ";", which separates
// the parts.
QByteArray TFingerTemplate::bytes() const {
    QByteArray out = kMagic + ';' + label.toUtf8();
    for (const TMinutia& m : minutiae) out += ';' + QByteArray::number(m.x) + ',' + QByteArray::number(m.y) + ',' +
                                              QByteArray::number(m.angle);
    return out;
}

bool fp_Verify(const QByteArray& registered, const QByteArray& captured) {
    TFingerTemplate r, c;
    // Without the test for an empty template, zero matches out of zero points would pass the
    // comparison at the end.
    if (!TFingerTemplate::parse(registered, &r) || !TFingerTemplate::parse(captured, &c) || r.minutiae.empty())
        return false;
    std::vector<bool> used(c.minutiae.size(), false);
    int matched = 0;
    for (const TMinutia& m : r.minutiae)
        for (size_t i = 0; i < c.minutiae.size(); ++i) {
            const TMinutia& n = c.minutiae[i];
            // The limits are inclusive: a distance of exactly 6 still matches. Each captured point
            // can serve one registered point only, and the first that fits is taken.
            if (used[i] || std::abs(m.x - n.x) > kMatchDistance || std::abs(m.y - n.y) > kMatchDistance ||
                angleDiff(m.angle, n.angle) > kMatchAngle)
                continue;
            used[i] = true;
            ++matched;
            break;
        }
    // Measured against the registered points alone, so extra captured points do not lower the
    // score. With 24 registered, 17 matches pass (1700 against 1680) and 16 do not.
    return matched * 100 >= kMatchPercent * int(r.minutiae.size());
}

// ---- the simulator ----

TFingerprintSimulator::TFingerprintSimulator(QString captureFolder, QObject* parent)
    : TFingerprintReader(parent), folder_(std::move(captureFolder)) {
    // The timer is only set up here; InitEngine starts it.
    poll_.setInterval(300);
    connect(&poll_, &QTimer::timeout, this, &TFingerprintSimulator::Poll);
}

TFingerprintSimulator::~TFingerprintSimulator() = default;

// Returns 0 when running and 1 when the folder is blank or missing. The serial is derived from the
// absolute path, so the same folder reports the same serial each time.
int TFingerprintSimulator::InitEngine() {
    if (folder_.trimmed().isEmpty() || !QFileInfo(folder_).isDir()) return 1;
    serial_ = QStringLiteral("SIM-") +
              QString::fromLatin1(QCryptographicHash::hash(QDir(folder_).absolutePath().toUtf8(), QCryptographicHash::Md5)
                                      .toHex()
                                      .left(8)
                                      .toUpper());
    running_ = true;
    poll_.start();
    return 0;
}

void TFingerprintSimulator::EndEngine() {
    poll_.stop();
    running_ = false;
}

void TFingerprintSimulator::BeginEnroll() {
    // Counts down the presses still needed; above zero, Present treats a reading as enrolment.
    enrolIndex_ = kEnrolPresses;
    firstEnrolPress_.clear();
}

QByteArray TFingerprintSimulator::readable(const QByteArray& fileBytes) const {
    const QByteArray t = fileBytes.trimmed();
    if (!t.startsWith(kEncipheredTemplatePrefix)) return t;
    // An enciphered file without a hasher becomes an empty text, which parse rejects, so Present
    // reports it as a failed reading.
    if (!hasher_) return {};
    return hasher_->Decrypt(QString::fromLatin1(t.mid(int(qstrlen(kEncipheredTemplatePrefix))))).toUtf8();
}

void TFingerprintSimulator::drawImage(const TFingerTemplate& t) {
    // A grey ridge pattern with a dark dot at every minutia.
    image_ = QByteArray(kImageSize * kImageSize, char(230));
    for (int y = 0; y < kImageSize; ++y)
        for (int x = 0; x < kImageSize; ++x) {
            // Scaling y by 0.8 stretches the rings into upright ovals. Two of every six steps of
            // radius are dark, out to 45 percent of the image size.
            const double r = std::hypot(x - kImageSize / 2.0, (y - kImageSize / 2.0) * 0.8);
            if (int(r) % 6 < 2 && r < kImageSize * 0.45) image_[y * kImageSize + x] = char(120);
        }
    for (const TMinutia& m : t.minutiae) {
        // Template coordinates are halved to fit the image: 200 becomes 100.
        const int cx = m.x / 2, cy = m.y / 2;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = cx + dx, y = cy + dy;
                // Needed because parse accepts any coordinates and the dot reaches one pixel
                // beyond its centre.
                if (x >= 0 && y >= 0 && x < kImageSize && y < kImageSize) image_[y * kImageSize + x] = char(20);
            }
    }
}

// An unreadable file gives feature info -1 and a failed capture, even during enrolment, and does
// not use up a press.
void TFingerprintSimulator::Present(const QByteArray& fileBytes) {
    const QByteArray bytes = readable(fileBytes);
    TFingerTemplate t;
    if (!TFingerTemplate::parse(bytes, &t)) {
        emit OnFeatureInfo(-1);
        emit OnCapture(false, QByteArray());
        return;
    }
    // Drawn before OnImageReceived, so a slot that fetches the image sees the new one.
    drawImage(t);
    emit OnImageReceived();
    // Fewer than 16 points is reported as 1, but the reading still goes on.
    emit OnFeatureInfo(t.minutiae.size() >= 16 ? 0 : 1);
    if (enrolIndex_ > 0) {
        // The first press is the registered template; the others confirm it.
        if (firstEnrolPress_.isEmpty() || fp_Verify(firstEnrolPress_, bytes)) {
            if (firstEnrolPress_.isEmpty()) firstEnrolPress_ = bytes;
            // A press that does not match the first is not counted, and enrolment keeps waiting.
            // The count is already zero when the signal goes out, so a slot may begin another
            // enrolment.
            if (--enrolIndex_ == 0) emit OnEnroll(firstEnrolPress_);
        }
        return;
    }
    emit OnCapture(true, bytes);
}

void TFingerprintSimulator::Poll() {
    if (!running_) return;
    const QDir dir(folder_);
    // Sorting by time puts the newest first; Reversed makes it the oldest, so presses are handled
    // in the order they arrived.
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed)) {
        QFile f(fi.absoluteFilePath());
        // A file that cannot be opened is left in place and tried again on the next tick.
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.read(64 * 1024);
        f.close();
        // One finger is one reading: the file is taken off the reader.
        QFile::remove(fi.absoluteFilePath());
        // Called after the file is removed, so a slot that runs its own event loop does not meet
        // the same press again. One file is handled per tick; the rest wait.
        Present(bytes);
        return;
    }
}
