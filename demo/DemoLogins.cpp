/*
 * Enrols the demo fingers in the company database and writes matching finger captures to disk.
 * Both halves walk the same finger table and build their templates from the same label text, which
 * ties a capture to its enrolment. The SQL half takes only the fingers of the database being
 * built, while the file half writes those of both databases in one call. The SQL half also records
 * the schema version and, for retail, two parameters.
 */
#include "demo/DemoLogins.h"

#include "core/FingerprintReader.h"
#include "demo/DemoSql.h"

#include <QDir>
#include <QFile>

namespace brt::demo {

namespace {

// One entry drives up to three statements and one capture file. The user code and the two reader
// fields decide which tables the finger reaches.
struct DemoFinger {
    const char* database;   // builder key of the company database
    const char* userCode;   // empty: a biometric id no user carries
    int bioId;              // 0: not enrolled on the ZKTeco reader
    bool digitalPersona;    // enrolled on the DigitalPersona reader too
    const char* finger;     // FPDescription
    const char* captureFile;
};

// Each captureFile must be unique, and differ from "unknown-finger", because the name alone makes
// the path and a later write replaces an earlier file.
const DemoFinger kFingers[] = {
    {"retail", "DEMO", 101, true, "Right Index", "DEMO-right-index"},
    {"retail", "SUPER1", 102, true, "Right Thumb", "SUPER1-right-thumb"},
    {"retail", "CASH1", 103, false, "Left Index", "CASH1-left-index"},
    {"retail", "", 199, false, "Right Index", "former-employee"},
    {"wholesale", "DEMO", 201, true, "Right Index", "DEMO-wholesale-right-index"},
};

// The database is part of the text because DEMO has a right index in both: "retail-DEMO-Right
// Index" and "wholesale-DEMO-Right Index" stay distinct.
QString label(const DemoFinger& f) {
    return QStringLiteral("%1-%2-%3").arg(QLatin1String(f.database), QLatin1String(f.userCode), QLatin1String(f.finger));
}

// Gives a binary literal to be placed in the statement without quotes; bytes 0A FF become 0x0aff.
// Passing it through sqlText would turn it into a character string.
QString hex(const QByteArray& bytes) { return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex()); }

}  // namespace

void generateWorkstationLogins(const GenContext& ctx, const StatementSink& sink) {
    const bool retail = ctx.database == QLatin1String("retail");
    sink(QStringLiteral("INSERT INTO SYSDBConfig (DBVersion, DBUpdateDate) VALUES (%1, %2)")
             .arg(sqlText(retail ? QStringLiteral("14.50.12") : QStringLiteral("14.49.30")),
                  sqlText(ctx.today.addDays(retail ? -40 : -95).toString(QStringLiteral("yyyy/MM/dd")))));
    if (retail) {
        // Branch 01 keeps its connection alive; the other branches do not.
        for (const auto& [no, value] : {std::pair{184, "Y"}, std::pair{185, "20"}})
            sink(QStringLiteral("INSERT INTO SYSParameter (CO, Branch, ModCode, UserCode, ParamNo, ParamValue) "
                                "VALUES (N'01', N'01', N'SYS', N'', %1, %2)")
                     .arg(sqlInt(no), sqlText(QLatin1String(value))));
    }
    for (const DemoFinger& f : kFingers) {
        if (ctx.database != QLatin1String(f.database)) continue;
        const QString data = hex(TFingerTemplate::enrolled(label(f)).bytes());
        const int mask = 1 << 6;
        // Rows here are keyed by user code, so a finger without a user is left out whatever its
        // flag says.
        if (f.digitalPersona && *f.userCode)
            sink(QStringLiteral("INSERT INTO SYSUserBiometrics (UserCode, FPDescription, FPMask, FPData) "
                                "VALUES (%1, %2, %3, %4)")
                     .arg(sqlText(QLatin1String(f.userCode)), sqlText(QLatin1String(f.finger)), sqlInt(mask), data));
        if (f.bioId) {
            sink(QStringLiteral("INSERT INTO SYSBiometricDetl (BioID, FPMask, FPDescription, FPData) "
                                "VALUES (%1, %2, %3, %4)")
                     .arg(sqlInt(f.bioId), sqlInt(mask), sqlText(QLatin1String(f.finger)), data));
            // Links the user to the biometric id. Id 199 has no user code, so its row is stored
            // but no user points to it. The user must already exist, as the UPDATE creates none.
            if (*f.userCode)
                sink(QStringLiteral("UPDATE SysUser SET BioID = %1 WHERE UserCode = %2")
                         .arg(sqlInt(f.bioId), sqlText(QLatin1String(f.userCode))));
        }
    }
}

QString writeFingerprintCaptures(const QString& dir) {
    const QDir root(dir);
    root.mkpath(QStringLiteral("fingerprints"));
    const QString reader = root.filePath(QLatin1String(kFingerprintReaderFolder));
    QDir().mkpath(reader);
    const auto write = [&root](const QString& name, const QByteArray& bytes) {
        QFile f(root.filePath(QStringLiteral("fingerprints/") + name + QStringLiteral(".fpt")));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes + '\n');
    };
    // No database filter here: the retail and wholesale captures land side by side, for example
    // fingerprints/DEMO-right-index.fpt.
    for (const DemoFinger& f : kFingers) write(QLatin1String(f.captureFile), TFingerTemplate::captured(label(f)).bytes());
    // This text has no database part and so equals no label() result, which keeps the capture
    // apart from every enrolled finger.
    write(QStringLiteral("unknown-finger"), TFingerTemplate::captured(QStringLiteral("nobody-Left Thumb")).bytes());
    return reader;
}

}  // namespace brt::demo

// SysUser is in the last list too: it is the one table here whose existing rows are updated rather
// than new ones inserted.
BRT_DEMO_GENERATORS(DemoLogins) {
    registerGenerator({"workstation_logins", &generateWorkstationLogins, {"company"},
        {"SYSBiometricDetl", "SYSDBConfig", "SYSParameter", "SysUser", "SYSUserBiometrics"},
        {"SysUser"}});
}
