#pragma once

#include <QString>

class ReportViewer;

// The four graph reports of the Reports menu, run through the main window's own report
// control: 44 monthly purchases as bars, 45 monthly sales as bars, 46 monthly purchases as a
// pie, 47 monthly sales as a pie. Nothing is claimed and no dates are passed: the report files
// read the monthly figures of the open company themselves. The preview's title is the main
// window's caption followed by the report file. Answers the preview, or nullptr when the report
// could not run (the reason was shown).
ReportViewer* RunGraphReport(int fileNo, const QString& mainWindowCaption);
