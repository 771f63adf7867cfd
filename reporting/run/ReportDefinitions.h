#pragma once
// Report definitions: the company's own (SysReports), the installation's
// (vcSysReports on the common database) and the copy downloaded from the
// remote template database; the template rule; and the way a definition's
// statement is composed with the caller's texts and checked before it runs.
#include <QByteArray>
#include <QString>

class BrtConnection;

struct TReportDefinition {
    QString RepName;
    QString Description;
    QString Template;          // file name in the template folder
    QByteArray ReportTemplate; // the template blob
    QString SQL[5];
    QString OrderBy[5];
    QString GroupBy[5];
};

enum class DefinitionRead {
    Found,
    Blank,    // a common row whose template blob is empty
    Missing,
    Error,    // the server refused the read; the text is in *error
};

// "SELECT * FROM SysReports WITH (NOLOCK) WHERE CO = co AND RepName = ...";
// a row is used whatever its blob holds.
DefinitionRead rep_ReadLocalDefinition(BrtConnection& company, const QString& co, const QString& repName,
                                       TReportDefinition& def, QString* error = nullptr);
// vcSysReports by RepName alone (no Suite or ModCode filter); a row with an
// empty blob is Blank.
DefinitionRead rep_ReadCommonDefinition(BrtConnection& common, const QString& repName, TReportDefinition& def,
                                        QString* error = nullptr);

// A blob of more than this many bytes is the template; a shorter one (or
// none) names the template file in Template.
inline constexpr int kTemplateFileBlobLimit = 50;

// The template text by the template rule: the blob, or the file
// templateFolder + Template. Empty with *error set when the file cannot be
// read or its name would leave the template folder.
QByteArray rep_TemplateText(const TReportDefinition& def, const QString& templateFolder, QString* error = nullptr);

// Every "##" becomes "#", then every "#" becomes "##", so a table written
// with one mark or two always runs as the work table it names.
QString rep_NormaliseTempMarks(const QString& sql);

// The statement as it runs: normalised statement + caller's WHERE (glued,
// when not blank) + " GROUP BY " text + " ORDER BY " text (each when not
// blank). Empty when the statement is blank.
QString rep_ComposeSQL(const QString& sql, const QString& where, const QString& groupBy, const QString& orderBy);

// A definition's statement runs only as one read-only SELECT (a WITH ... SELECT
// included): nothing that writes, creates, runs procedures or reaches other
// servers, and no second statement. Empty when the text passes, else the
// reason in words.
QString rep_CheckReadOnlySelect(const QString& sql);
