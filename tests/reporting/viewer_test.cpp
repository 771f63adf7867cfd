// The report viewer headless on finished documents: preview, paging and
// zoom, the PDF button and folder; and the runs behind it: output types, PDF
// file names, data paths, failures.
#include "support/RunnerFixtures.h"
#include "core/SysServerDate.h"

#include "reporting/engine/ReportPreviewWidget.h"

#include <QFileInfo>

using namespace runnertest;

namespace {

// Fixture for viewer tests that go two ways: preview() builds the viewer straight from a finished
// result, while the others set the session's globals, call sr_PrintReport and watch it through
// hooks, recorded dialogs and gPDFLocation.
class Viewer : public DemoSession {
protected:
    QString today() { return sg_DateToYMD(sg_GetDate(0)); }

    // Runs SYS001 on 256 rows and previews the finished document.
    void preview(const std::function<void(TfrmREP000&)>& check) {
        ReportRequest r = sr_SessionRequest("RPT", "SYS001");
        // A caller's select in slot 0 makes the run skip the report definition's own statements,
        // so the number of pages depends on these rows and not on the demo branches.
        r.data[0] = ReportDataSource::select(manyBranchRows());
        const ReportResult done = sr_RunReport(r);
        // A failed ASSERT leaves preview() alone: check is not run, but the calling test goes on
        // after the call and is marked as failed.
        ASSERT_EQ(done.status, ReportResult::Status::Previewable) << done.errorText.toStdString();
        // The viewer is a local that lives just for the call of check, so a check must not keep a
        // pointer or reference to it.
        TfrmREP000 v(r, done);
        check(v);
    }
};

TEST_F(Viewer, PreviewOpensOnPageOneAtFullSizeAndPages) {
    preview([](TfrmREP000& v) {
        ASSERT_NE(v.Document(), nullptr);
        const int pages = v.Document()->pageCount();
        // Four pages are the least that keep the steps apart. With three, "typed 3" would already
        // stand on the last page and "typed past the end" would prove nothing.
        ASSERT_GE(pages, 4);
        EXPECT_EQ(v.CurrentPage(), 1);
        EXPECT_EQ(v.Zoom(), 100);
        EXPECT_EQ(v.PageNoText(), "1");
        EXPECT_EQ(v.PageSizeText(), "100");
        // The steps share one viewer, so each starts on the page the step before left, and their
        // order matters. With 4 pages the expected run is 2, 4, 4, 3, 1, 1, 3, 4, 4.
        struct { const char* step; std::function<void()> act; int page; } steps[] = {
            {"next", [&] { v.acNext(); }, 2},
            {"last", [&] { v.acLast(); }, pages},
            {"next at the end", [&] { v.acNext(); }, pages},
            {"previous", [&] { v.acPrevious(); }, pages - 1},
            {"first", [&] { v.acFirst(); }, 1},
            {"previous at the start", [&] { v.acPrevious(); }, 1},
            {"typed 3", [&] { v.edPageNoEnter("3"); }, 3},
            {"typed past the end", [&] { v.edPageNoEnter("999"); }, pages},
            {"typed nonsense", [&] { v.edPageNoEnter("abc"); }, pages},
        };
        for (const auto& s : steps) {
            s.act();
            EXPECT_EQ(v.CurrentPage(), s.page) << "after " << s.step;
            // The box must show the page really reached, not what was typed: after "999" it reads
            // the last page number, and after "abc" it goes back to the page that was current.
            EXPECT_EQ(v.PageNoText(), QString::number(s.page)) << "page box after " << s.step;
        }
    });
}

TEST_F(Viewer, ZoomArrowsStopAtFiftyAndThreeHundredAndSmallZoomTurnsPages) {
    preview([](TfrmREP000& v) {
        v.edPageSizeEnter("60");
        EXPECT_EQ(v.Zoom(), 60);
        EXPECT_EQ(v.PageSizeText(), "60");
        // Ten presses have only 10 % to go from 60, so the lower limit is reached even with a step
        // of 1; the size of the step is not fixed here.
        for (int i = 0; i < 10; ++i) v.acLeft();
        EXPECT_EQ(v.Zoom(), 50) << "left arrow went below 50";
        EXPECT_EQ(v.PageSizeText(), "50");
        // The page is set while the zoom is 50, which is under the 55 % limit, so the arrows that
        // follow turn pages from a known start.
        v.acFirst();
        v.acDown();
        EXPECT_EQ(v.CurrentPage(), 2) << "down arrow under 55 % turns the page";
        v.acUp();
        EXPECT_EQ(v.CurrentPage(), 1) << "up arrow under 55 % turns the page back";
        // 296 lies just 4 under the upper limit, so a step larger than that must be cut at 300
        // instead of passing it.
        v.edPageSizeEnter("296");
        for (int i = 0; i < 10; ++i) v.acRight();
        EXPECT_EQ(v.Zoom(), 300) << "right arrow went above 300";
        v.acDown();
        EXPECT_EQ(v.CurrentPage(), 1) << "down arrow at 300 % scrolls, it does not turn the page";
        v.acFullView();
        EXPECT_EQ(v.Zoom(), 100);
        v.acWholePage();
        // The percentage that whole page and page width choose is left open; what counts is that
        // the zoom box follows it.
        EXPECT_EQ(v.PageSizeText(), QString::number(v.Zoom())) << "zoom box after whole page";
        v.acPageWidth();
        EXPECT_EQ(v.PageSizeText(), QString::number(v.Zoom())) << "zoom box after page width";
    });
}

TEST_F(Viewer, ClosingClosesTheCallersDataSetsAndWritesNoPdf) {
    gData.cds01.SetSQL(manyBranchRows());
    // The two data sets differ on purpose: the first has its statement set and is flagged for use,
    // the second is open but not flagged. Both must be closed after the run.
    gUseCDS1 = true;
    gData.cds02.SetSQL("SELECT CO FROM SysCompany");
    gData.cds02.Open();
    sr_PrintReport("RPT", "SYS001");
    EXPECT_EQ(previews, 1) << dialogs().toStdString();
    EXPECT_FALSE(gData.cds01.Active());
    EXPECT_FALSE(gData.cds02.Active()) << "an unused caller data set must be closed too";
    EXPECT_TRUE(gPDFLocation.isEmpty());
}

TEST_F(Viewer, OutputTypes) {
    // P, D and Y count in either case; any other text, the empty one included, falls back to the
    // preview.
    struct { const char* type; const char* outcome; } cases[] = {
        {"P", "pdf"}, {"p", "pdf"}, {"D", "print"}, {"d", "print"}, {"Y", "print"}, {"y", "print"},
        {"V", "preview"}, {"N", "preview"}, {"", "preview"}, {"X", "preview"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("output type '") + c.type + "'");
        // The folder is taken away before each pass, so a PDF run has to make it again itself,
        // which the file check at the end of the pass relies on.
        QDir(gRootDir + "PDF").removeRecursively();
        // Clearing has to come before the filter and the output type are set, or it could wipe
        // what this case asks for.
        sr_ClearReportVars();
        gWhere01 = " WHERE T0.CO = '01'";
        gOutPutType = c.type;
        QStringList printed;
        previews = 0;
        // Stands in for the printer and notes its name and the page count. It captures this pass's
        // own list, so it must be set anew on every pass.
        sr_ReportServices().directPrint = [&](const brt::report::ReportDocument& doc, const QString& printer, QString*) {
            printed << printer + ":" + QString::number(doc.pageCount());
            return true;
        };
        sr_PrintReport("RPT", "SYS001");
        // The PDF is looked at first, so a location left over from an earlier pass would hide a
        // print or a preview. "nothing" matches no case and so fails the test.
        const QString outcome = !gPDFLocation.isEmpty() ? "pdf" : !printed.isEmpty() ? "print" : previews ? "preview" : "nothing";
        EXPECT_EQ(outcome, QString(c.outcome)) << dialogs().toStdString();
        // The filter on company 01 leaves four branches, which fit on one page, hence the 1 after
        // the printer's name.
        if (outcome == "print") { EXPECT_EQ(printed, QStringList({"Generic / Text Only:1"})); }
        if (outcome == "pdf") { EXPECT_TRUE(QFileInfo::exists(gPDFLocation)) << "the PDF folder was not made"; }
    }
}

TEST_F(Viewer, DirectPrintFailureIsReported) {
    gWhere01 = " WHERE T0.CO = '01'";
    gOutPutType = "D";
    gUserPrinter = "No Such Printer";
    // The hook reports failure by returning false and filling the error text; the run must turn
    // that into a dialog naming the printer from gUserPrinter.
    sr_ReportServices().directPrint = [](const brt::report::ReportDocument&, const QString& p, QString* error) {
        *error = "printer '" + p + "' is not available";
        return false;
    };
    sr_PrintReport("RPT", "SYS001");
    EXPECT_TRUE(dialogs().contains("Error|REP000-07|Report could not be printed on No Such Printer")) << dialogs().toStdString();
}

TEST_F(Viewer, PdfFileNamesAtShow) {
    // A name is account, title and document number joined by underscores, then the date. Empty
    // parts keep their underscores, the account is trimmed, and the title ARP, with or without
    // blanks around it, drops the account. Leading dots go and each forbidden character becomes a
    // dash: account "../../etc" gives "-..-etc", and "..", which is all dots, gives nothing.
    struct { const char* title; const char* account; const char* doc; QString expected; } cases[] = {
        {"Statement", " D001 ", "55", "D001_Statement_55-"},
        {"ARP", "D001", "55", "ARP_55-"},
        {" ARP ", "D001", "55", " ARP _55-"},
        {"Stock", "", "", "_Stock_-"},
        // Names made of data keep to what is safe in a file name: no folder
        // can be reached, nothing is hidden, no wildcard or quote is kept.
        {"A/B", "..", "x\\y", "_A-B_x-y-"},
        {"Stock & Sales (All)", "D-1,2", "#7", "D-1,2_Stock & Sales (All)_#7-"},
        {"a\tb*?\"<>|:c", "../../etc", "1", "-..-etc_a-b-------c_1-"},
        {"Caf\u00e9 \u00fcber", "D1", "2", QString::fromUtf8("D1_Caf\u00e9 \u00fcber_2-")},
    };
    for (const auto& c : cases) {
        ReportRequest r = sr_SessionRequest("RPT", "SYS001");
        r.title = QString::fromUtf8(c.title);
        r.account = c.account;
        r.docNo = c.doc;
        EXPECT_EQ(sr_PdfFileName(r), gRootDir + "PDF/" + c.expected + today() + ".PDF")
            << "title '" << c.title << "' account '" << c.account << "'";
    }
}

TEST_F(Viewer, PdfFileNamesOfTheButtonsAndTheMailSenders) {
    const QString pdf = gRootDir + "PDF/";
    // The same request gets three names. The button uses account, number and date for an exact "V"
    // and otherwise the report name with the time stamp; the SMTP name accepts "v" as well. The
    // desktop name ignores account and type, but PUR010 has its own wording in both mail names,
    // where "PO/77" becomes "PO-77".
    struct {
        const char *rep, *type, *account, *doc;
        QString button, desktop, smtp;
    } cases[] = {
        {"RST013", "N", "", "", "RST013-20240315-101500", "RST013", "RST013"},
        {"RST013", "V", "D1001", "INV7", "D1001-INV7-" + today(), "RST013", "D1001-INV7-" + today()},
        {"RST013", "v", "D1001", "INV7", "RST013-20240315-101500", "RST013", "D1001-INV7-" + today()},
        {"PUR010", "N", "C01", "PO/77", "PUR010-20240315-101500", "Purchase-Order-PO-77", "Purchase-Order-PO-77"},
        {"RST013", "V", "../D1", "a:b", "-D1-a-b-" + today(), "RST013", "-D1-a-b-" + today()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rep) + " output type '" + c.type + "' account '" + c.account + "'");
        ReportRequest r = sr_SessionRequest("RPT", c.rep);
        r.outputType = c.type;
        r.account = c.account;
        r.docNo = c.doc;
        // The time stamp is passed in, so the expected button name can be written out in full; the
        // mail names take no stamp.
        EXPECT_EQ(sr_ButtonPdfFileName(r, "20240315-101500"), pdf + c.button + ".PDF");
        EXPECT_EQ(sr_DesktopMailPdfFileName(r), pdf + c.desktop + ".PDF");
        EXPECT_EQ(sr_SmtpMailPdfFileName(r), pdf + c.smtp + ".PDF");
    }
}

TEST_F(Viewer, PdfButtonNamesItsFileRecordsItAndTheFolderButtonShowsIt) {
    QStringList shell;
    // Returning true tells the viewer that the desktop took the request; the next test shows the
    // messages that replace it on false.
    sr_ReportServices().shell = [&](const QString& verb, const QString& path) {
        shell << verb + " " + path;
        return true;
    };
    gWhere01 = " WHERE T0.CO = '01'";
    gAccount = "D001";
    gDocNo = "INV9";
    // Only the start of a name is given, because the names that begin with the report's name end
    // in a time stamp that the test cannot know.
    struct { const char* type; QString prefix; } cases[] = {
        {"V", "D001-INV9-"}, {"v", "SYS001-"}, {"N", "SYS001-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("output type '") + c.type + "'");
        // The list is shared by all passes while the last check compares it whole, so it has to
        // start empty.
        shell.clear();
        gOutPutType = c.type;
        QString written;
        // The buttons are clicked from inside sr_PrintReport while its viewer is open, so this
        // must be set before the run, and the path is copied out for the checks after it.
        onPreview = [&](TfrmREP000& v) {
            v.btnLocationClick();
            v.btnPDFClick();
            written = v.xPDFLocation;
            v.btnLocationClick();
        };
        sr_PrintReport("RPT", "SYS001");
        ASSERT_FALSE(written.isEmpty()) << dialogs().toStdString();
        EXPECT_TRUE(written.startsWith(gRootDir + "PDF/" + c.prefix + today())) << written.toStdString();
        EXPECT_TRUE(written.endsWith(".PDF"));
        EXPECT_TRUE(QFileInfo::exists(written));
        EXPECT_EQ(pdfPages(written), 1);
        EXPECT_EQ(gPDFLocation, written) << "the button's PDF must come back in gPDFLocation";
        // The first folder click comes before there is a PDF and opens the folder; the one after
        // the PDF button selects the file just written.
        EXPECT_EQ(shell, QStringList({"open " + gRootDir + "PDF/", "open " + written, "select " + written}));
    }
}

TEST_F(Viewer, WithoutADesktopHandlerTheButtonsSayWhereThePdfIs) {
    sr_ReportServices().shell = [](const QString&, const QString&) { return false; };
    preview([&](TfrmREP000& v) {
        v.btnLocationClick();
        v.btnPDFClick();
    });
    const QString shown = dialogs();
    // The paths appear with the platform's own separators, so the expected text is converted in
    // the same way. The file name is compared just up to the time stamp.
    EXPECT_TRUE(shown.contains("The PDF folder is " + QDir::toNativeSeparators(gRootDir + "PDF"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains("The PDF was written to " + QDir::toNativeSeparators(gRootDir + "PDF/SYS001-")))
        << shown.toStdString();
}

TEST_F(Viewer, GridOutputOnlyForExactlyY) {
    gWhere01 = " WHERE T0.CO = '01'";
    gGridOutPut = "Y";
    int gridViews = 0;
    sr_ReportServices().present = [&](const ReportRequest& request, ReportResult& result) {
        // A failed ASSERT leaves the hook before the counter is raised, so the count checked after
        // the run also shows that the hook got this far.
        ASSERT_EQ(result.status, ReportResult::Status::GridData);
        TfrmREP000 viewer(request, result);
        EXPECT_TRUE(viewer.GridPageActive()) << "grid output opens the viewer on its grids";
        EXPECT_FALSE(viewer.PreviewTabVisible());
        ++gridViews;
    };
    sr_PrintReport("RPT", "SYS001");
    EXPECT_EQ(gridViews, 1) << dialogs().toStdString();
    gGridOutPut = "y";
    sr_ReportServices().present = [&](const ReportRequest&, ReportResult& result) {
        EXPECT_EQ(result.status, ReportResult::Status::Previewable) << "grid output 'y' must preview the report";
    };
    sr_PrintReport("RPT", "SYS001");
}

// Fixture for the data side of a run. Tests either inspect the result of build(), which opens the
// data without making a document, or run sr_PrintReport and read the dialogs and the PDF.
class ViewerData : public DemoSession {
protected:
    // SYS001's data as a run opens it, without a document.
    ReportResult build(const ReportRequest& r) { return sr_OpenReportData(r); }
};

TEST_F(ViewerData, CallerOrderReplacesTheDefinitionsAndGroupByIsIgnored) {
    ReportRequest r = sr_SessionRequest("RPT", "SYS001");
    // The filter brings its own leading blank and WHERE, while the order below is a bare column
    // list to which the run adds ORDER BY.
    r.where[0] = " WHERE T0.CO = '01'";
    r.orderBy[0] = "T0.BRName";
    r.groupBy[0] = "T0.Branch";
    const ReportResult v = build(r);
    ASSERT_TRUE(v.ok()) << v.errorText.toStdString();
    // Comparing the whole statement proves two things at once: the caller's order stands alone at
    // the end, and the grouping left no trace.
    EXPECT_EQ(v.runSQL[0],
              "SELECT T0.Branch, T0.BRName, T0.ShortName, T0.BRTel, T0.BREmail, T0.TradingBranch FROM SysBranch T0 "
              "WITH (NOLOCK) WHERE T0.CO = '01' ORDER BY T0.BRName");
    ASSERT_NE(v.data[0], nullptr);
    EXPECT_EQ(v.data[0]->rowCount(), 4);
    EXPECT_EQ(v.data[0]->value(0, "BRName").toString(), "Kestrel Head Office") << "ordered by name";
    EXPECT_EQ(v.data[1], nullptr) << "a blank statement 2 leaves its pipeline closed";
}

TEST_F(ViewerData, AnyCallerDataSetSkipsEveryDefinitionStatement) {
    ReportRequest r = sr_SessionRequest("RPT", "SYS001");
    r.data[1] = ReportDataSource::select("SELECT CO, COName FROM SysCompany");
    // This filter would make the definition's statement fail on the server, so a run that ends
    // well shows that the statement was never sent.
    r.where[0] = " WHERE NoSuchColumn = 1";
    const ReportResult v = build(r);
    ASSERT_TRUE(v.ok()) << v.errorText.toStdString();
    EXPECT_EQ(v.data[0], nullptr) << "SQL01 must stay empty when only SQL02 is the caller's";
    ASSERT_NE(v.data[1], nullptr);
    EXPECT_EQ(v.data[1]->rowCount(), 1);
    EXPECT_TRUE(v.runSQL[0].isEmpty()) << "the definition's statement was built: " << v.runSQL[0].toStdString();
}

TEST_F(ViewerData, BlankMasterStatementIsReported) {
    // Two blanks instead of an empty text: a statement of nothing but blanks must count as
    // missing.
    common("UPDATE vcSysReports SET SQL01 = '  ' WHERE RepName = 'SYS001'");
    const ReportResult v = build(sr_SessionRequest("RPT", "SYS001"));
    EXPECT_EQ(v.status, ReportResult::Status::Failed);
    EXPECT_EQ(v.errorNo + "|" + v.errorText, "REP000-01|NO Master SQL Statement found for Report");
    // The same failure through the full run: the number and text that build() returned must reach
    // the user as an error dialog.
    sr_PrintReport("RPT", "SYS001");
    EXPECT_TRUE(dialogs().contains("Error|REP000-01|NO Master SQL Statement found for Report")) << dialogs().toStdString();
}

TEST_F(ViewerData, ServerErrorAndBadTemplateCloseTheRunWithAMessage) {
    // With PDF output a run that got through would leave a path in gPDFLocation, which is why its
    // being empty at the end means something.
    gOutPutType = "P";
    gWhere01 = " WHERE NoSuchColumn = 1";
    sr_PrintReport("RPT", "SYS001");
    EXPECT_TRUE(dialogs().contains("Error|REP000-05|SQL Error opening Report Data: SYS001")) << dialogs().toStdString();

    // Without this the messages of the first failure would still be in the list that the second
    // one is checked against.
    sg_RecordedDialogs().clear();
    gWhere01 = " WHERE T0.CO = '01'";
    // The template is well formed but names a field that the report's statement does not select,
    // and the filter is valid again, so the failure comes from the template and not from the data.
    common("UPDATE vcSysReports SET ReportTemplate = CAST('{\"format\":\"brantel-report\",\"bands\":[{\"type\":\"detail\","
           "\"elements\":[{\"type\":\"field\",\"field\":\"Onhnd\"}]}]}' AS varbinary(max)) WHERE RepName = 'SYS001'");
    sr_PrintReport("RPT", "SYS001");
    EXPECT_TRUE(dialogs().contains("Error|REP000-04|Report Template could not be loaded: SYS001")) << dialogs().toStdString();
    EXPECT_TRUE(dialogs().contains("Onhnd")) << "the template error must name the field";
    EXPECT_TRUE(gPDFLocation.isEmpty());
}

TEST_F(ViewerData, TemplateFileOfTheFolderIsUsedForASmallBlob) {
    // The stored template must be read before it is overwritten below, as the file is made from
    // it.
    const auto rs = common("SELECT ReportTemplate FROM vcSysReports WHERE RepName = 'SYS001'");
    QFile f(gReportPath + "SYS001.json");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text searched for runs on into the letterhead key, which ties the change to that one
    // title. The new title exists just in the file, so finding it in the PDF shows which template
    // was used.
    f.write(rs.value(0, 0).toByteArray().replace("Branch List\",\"letterhead", "Branches From File\",\"letterhead"));
    f.close();
    // Four bytes that are no template: the run must pass over them and take the file from the
    // report folder.
    common("UPDATE vcSysReports SET ReportTemplate = CAST('tiny' AS varbinary(max)) WHERE RepName = 'SYS001'");
    gWhere01 = " WHERE T0.CO = '01'";
    gOutPutType = "P";
    sr_PrintReport("RPT", "SYS001");
    ASSERT_FALSE(gPDFLocation.isEmpty()) << dialogs().toStdString();
    EXPECT_TRUE(pdfText(gPDFLocation).contains("Branches From File"));
}

}  // namespace
