#pragma once
// Rows of a workbook's first sheet as openpyxl reads them: the first row's
// texts, then one array of cell texts per row (empty when it cannot be read).
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>

// What a python script prints about the workbook at path (sys.argv[1]).
inline QByteArray xlsxScript(const QString& script, const QString& path) {
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script, path});
    py.waitForFinished(60000);
    return py.readAllStandardOutput();
}

inline QJsonArray readXlsx(const QString& path) {
    return QJsonDocument::fromJson(xlsxScript("import sys, json, openpyxl\n"
                                              "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                              "print(json.dumps([[('' if c.value is None else str(c.value)) for c in row] for row in ws.iter_rows()]))\n",
                                              path))
        .array();
}
