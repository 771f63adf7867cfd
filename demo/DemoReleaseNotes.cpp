/*
 * Writes the demo release notes as SQL statements: a header for a release, then its detail rows,
 * then an update that stores a PDF built from those same notes. Releases run from oldest to
 * newest, and a single random stream and task counter run through them. The database called remote
 * counts as the cloud and gets the full set; any other name counts as a site, which gets fewer
 * rows but the same texts, times and task numbers in those it has.
 */
#include "demo/DemoReleaseNotes.h"

#include "demo/DemoDocuments.h"
#include "demo/DemoSql.h"

namespace brt::demo {

namespace {

const QStringList kModules = {"REP", "STK", "POS", "DEB", "CRD", "PUR", "GLG", "UTL", "SYS"};

const QStringList kSubjects = {
    "Stock valuation report", "Debtor age analysis", "Till cash-up slip", "Goods received voucher",
    "Creditor remittance advice", "Price change report", "Stock count sheet", "Sales by department report",
    "VAT return", "Branch transfer note", "Laybye statement", "Deal sheet print", "Debtor statement e-mail",
    "Purchase order print", "Ledger trial balance", "Slow-moving stock report", "Supplier claims list"};

const QStringList kChanges = {
    "now totals per branch", "shows the supplier's stock code", "no longer repeats the last page",
    "rounds VAT per line to the cent", "sorts by department and then by code", "exports to Excel with typed cells",
    "prints the company logo on every page", "leaves archived items out", "opens faster on large databases",
    "keeps the last criteria for each user", "shows the warehouse name next to its code",
    "prints the period dates in the heading"};

const QStringList kDetails = {
    "The change applies to every branch after the upgrade.",
    "Users who print the report to PDF see the same layout.",
    "No settings need to be changed.",
    "The previous layout can be chosen again in the report options.",
    "Reported by several sites after the last release.",
    "The totals now agree with the ledger control accounts.",
    "Large databases benefit most."};

QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

// Version of the k-th release before the current one: releases are five
// builds apart, and the minor number steps down below build 1.
QString releaseVersion(int stepsBack) {
    // With minor 4 and release 12, three steps back gives 12 - 15 = -3; one turn of the loop makes
    // that 47 under minor 3, so the version ends in 03.47.
    int minor = programVersionMinor();
    int release = programVersionRelease() - 5 * stepsBack;
    while (release < 1 && minor > 0) {
        release += 50;
        --minor;
    }
    // With minor at 0 there is nothing left to borrow from, so a negative release is held at 0
    // instead of being printed with a sign.
    if (release < 0) release = 0;
    return QStringLiteral("%1.%2.%3")
        .arg(programVersionMajor())
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(release, 2, 10, QLatin1Char('0'));
}

}  // namespace

void generateReleaseNotes(const GenContext& ctx, const StatementSink& sink) {
    const bool cloud = ctx.database == QLatin1String("remote");
    DemoRandom rng = ctx.random(QStringLiteral("release_notes"));
    // A note adds at least one to this before using it, so no task number comes up twice, across
    // releases as well as within one.
    int task = 20417;
    for (int k = 0; k < kReleaseCount; ++k) {
        const int stepsBack = kReleaseCount - 1 - k;
        const int releaseId = 1101 + k;
        // The newest release (stepsBack 0) is dated three days ago and the oldest (stepsBack 7)
        // 213 days ago; the upload date in the header is one day later.
        const QDate released = ctx.today.addDays(-30 * stepsBack - 3);
        const QString time = QStringLiteral("%1:%2:%3")
                                 .arg(rng.between(7, 18), 2, 10, QLatin1Char('0'))
                                 .arg(rng.between(0, 59), 2, 10, QLatin1Char('0'))
                                 .arg(rng.between(0, 59), 2, 10, QLatin1Char('0'));
        // Every draw happens for both databases, so the site's rows are the
        // same as the cloud's for the releases it has.
        const bool atSite = k < kReleaseCount - kReleasesNotYetAtSite;
        // With eight releases and two held back, a site keeps k 0 to 5, which are the release IDs
        // 1101 to 1106.
        const bool keep = cloud || atSite;
        // Pictures and documents come from no random draw, so the notes
        // stay as they were. The cloud has a document for every release; the
        // site lacks the one of its newest release and some pictures, which
        // a refresh brings.
        const bool pdfHere = cloud || k < kReleaseCount - kReleasesNotYetAtSite - 1;
        // Filled as the details are written, so the PDF lists the same notes in the same order as
        // the rows.
        QStringList pdfLines;
        if (keep)
            sink(QStringLiteral(
                       "INSERT INTO vcSysUpgradeHdr (Suite, ReleaseID, Version, ReleaseDate, UploadDate, UploadTime, "
                       "Download) VALUES (N'BRANTEL', %1, %2, %3, %4, %5, N'Y')")
                       .arg(releaseId)
                       .arg(sqlText(releaseVersion(stepsBack)), sqlText(dateText(released)),
                            sqlText(dateText(released.addDays(1))), sqlText(time)));
        const int notes = 4 * ctx.scale + int(rng.between(0, 3));
        for (int n = 0; n < notes; ++n) {
            const QString mod = rng.pick(kModules);
            const QString type = rng.chance(0.6) ? QStringLiteral("Fix") : QStringLiteral("Enhancement");
            const QString title = rng.pick(kSubjects) + QLatin1Char(' ') + rng.pick(kChanges);
            const int custId = rng.chance(0.1) ? int(rng.between(1001, 1005)) : 0;
            const QString notesText = title + QStringLiteral(". ") + rng.pick(kDetails);
            task += int(rng.between(1, 9));
            // The skip stands after the draws and the task count, so a release that is not written
            // still uses up its share of both.
            if (!keep) continue;
            pdfLines << QStringLiteral("BRT-%1  %2  %3: %4").arg(task).arg(mod, type, title);
            // Every third note has a picture (a few only on the cloud); some
            // carry a stub of a few bytes, which counts as none.
            QString image = QStringLiteral("NULL");
            // Task 20433 is odd and divides by 3 and by 7: the cloud gets a picture, while a site
            // falls through to the stub. An even multiple of 3 gets its picture in both.
            if (task % 3 == 0 && (cloud || task % 2 == 0))
                image = QStringLiteral("0x") + QString::fromLatin1(demoPicture(task).toHex());
            else if (task % 7 == 0)
                image = QStringLiteral("0x0102030405");
            // Each arg call fills the lowest markers still open, so the calls must follow the
            // order of the columns.
            sink(QStringLiteral(
                       "INSERT INTO vcSysUpgradeDet (Suite, ReleaseID, ModCode, TaskID, TaskType, Title, CustID, Notes, "
                       "Images) VALUES (N'BRANTEL', %1, %2, %3, %4, %5, %6, %7, %8)")
                       .arg(releaseId)
                       .arg(sqlText(mod), sqlText(QStringLiteral("BRT-%1").arg(task)), sqlText(type), sqlText(title))
                       .arg(custId)
                       .arg(sqlText(notesText), image));
        }
        // This has to come after the header's insert, since it updates that row, and after the
        // loop, since the PDF needs the finished list of lines.
        if (keep && pdfHere)
            sink(QStringLiteral("UPDATE vcSysUpgradeHdr SET PDFImage = 0x%1 WHERE ReleaseID = %2")
                     .arg(QString::fromLatin1(
                              demoPdf(QStringLiteral("Release %1 of %2").arg(releaseVersion(stepsBack), dateText(released)),
                                      pdfLines)
                                  .toHex()))
                     .arg(releaseId));
    }
}

}  // namespace brt::demo

// Both tables take inserts here; the header table, named again in the last list, is the one that
// is also updated.
BRT_DEMO_GENERATORS(DemoReleaseNotes) {
    registerGenerator({"release_notes", &generateReleaseNotes, {"control"}, {"vcSysUpgradeHdr", "vcSysUpgradeDet"},
        {"vcSysUpgradeHdr"}});
}
