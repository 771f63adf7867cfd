#pragma once
// Our own report template: plain structs loaded from a compact JSON text,
// which is both the blob of a report definition and the template file.
//
// {"format":"brantel-report","version":1,"name":"RST013",
//  "page":{"paper":"A4","orientation":"portrait","margins":[10,10,10,10]},
//  "sort":[{"by":"Dept"}],
//  "groups":[{"name":"Dept","by":"Dept","repeatHeader":true}],
//  "bands":[{"type":"groupHeader","group":"Dept","height":6,"elements":[
//             {"type":"expression","x":0,"y":0,"w":80,"h":5,"expr":"'Department ' & Dept"}]},
//           {"type":"detail","height":4.5,"elements":[{"type":"field","field":"StockCode","x":0,"w":30}]}],
//  "subreports":[{"name":"Lines","pipeline":"SQL02","masterKeys":["DocNo"],"detailKeys":["DocNo"],"bands":[...]}],
//  "table":{...}}
//
// Lengths are millimetres. "table" is the tabular shorthand (see
// ReportTabular.h) and expands into bands when the template loads.
#include "reporting/engine/ReportExpression.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace brt::report {

class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

enum class BandType { Title, PageHeader, ColumnHeader, GroupHeader, GroupFooter, Detail, Summary, PageFooter };
enum class ElementType { Label, Field, Expression, Memo, Line, Box, Image, Barcode, SysVar, SubReport };
enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec& o) const {
        return family == o.family && size == o.size && bold == o.bold && italic == o.italic && underline == o.underline;
    }
};

struct Element {
    ElementType type = ElementType::Label;
    double x = 0, y = 0, w = 0, h = 0;
    QString text;        // label text; field name; expression; memo expression; barcode data
    QString format;      // number or date picture of fields and expressions
    QString sysVar;      // page, pageCount, pageNofM, date, time, dateTime
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    FontSpec font;
    QColor color = Qt::black;
    bool wrap = false;     // memo: word wrap into the width
    bool grow = false;     // the element (and its band) grows to fit the text
    bool stretch = false;  // lines and boxes stretch to the band's height
    double pen = 0.2;      // line and frame width, mm
    bool fill = false;
    QColor fillColor = Qt::white;
    bool frame = true;     // box: draw its outline
    QString printWhen;
    // Images: a blob field, or a file name (a text, or an expression giving
    // one) looked up in the image folder.
    QString imageField;
    QString imageFile;
    QString imageFileExpr;
    bool keepAspect = true;
    // Barcodes.
    QString symbology = QStringLiteral("code128");
    bool showText = true;
    // Sub-reports.
    QString subreport;

    // Compiled at load.
    Expression expr;   // field/expression/memo/barcode data/image file expression
    Expression when;   // printWhen
    int subreportIndex = -1;
    int fontIndex = -1;  // in the run's font book
};

struct Band {
    BandType type = BandType::Detail;
    QString name;        // for messages; defaults to the type (and group)
    QString group;       // group bands: the group's name
    double height = 5;
    bool grow = true;    // may grow when an element grows
    bool keepTogether = true;
    bool printOnFirstPage = true;  // page header and footer
    bool printOnLastPage = true;
    QString printWhen;
    std::vector<Element> elements;

    Expression when;
    int groupIndex = -1;
};

struct Group {
    QString name;
    QString by;  // expression giving the break value
    bool newPage = false;
    bool repeatHeader = false;
    bool keepTogether = false;

    Expression byExpr;
    int headerBand = -1, footerBand = -1;
};

struct SortKey {
    QString by;
    bool descending = false;
    Expression expr;
};

// The main report or one sub-report: a pipeline, its order, its groups and
// its bands.
struct Section {
    QString name;
    QString pipeline = QStringLiteral("SQL01");
    QStringList masterKeys;  // sub-reports: fields of the master row...
    QStringList detailKeys;  // ...that the sub-report's rows must equal
    // Detail rows across the page (label sheets): count and column pitch, mm.
    int detailColumns = 1;
    double columnWidth = 0;
    std::vector<SortKey> sort;
    std::vector<Group> groups;  // outermost first
    std::vector<Band> bands;

    int pipelineIndex = 0;
    int bandOf(BandType t) const;  // first band of the type, -1 if none
};

struct PageSetup {
    QString paper = QStringLiteral("A4");  // A4, A5, Letter, Legal, or custom
    bool landscape = false;
    double width = 210, height = 297;      // mm, after orientation
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
};

struct Template {
    QString name;
    QString title;
    PageSetup page;
    FontSpec defaultFont;
    Section main;
    std::vector<Section> subreports;
};

// Loads and compiles a template; every error names the template, the band
// and the element ("template RST013: band 'detail' element 3: ...").
Template loadTemplate(const QByteArray& text, const QString& nameForMessages = {});
QByteArray saveTemplate(const Template& t);

// The tag that opens every template text and keeps it above 50 bytes.
extern const char* const kTemplateFormatTag;  // "brantel-report"

QString bandTypeName(BandType t);
QString bandLabel(const Band& b);

}  // namespace brt::report
