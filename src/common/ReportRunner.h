#pragma once

#include "db/ProgramState.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "report/ReportControl.h"
#include "report/ReportViewer.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <functional>

class DatePicker;
class QLineEdit;
class ReportRunner;

// What a report window hands the runner for one press of its Reports button. Every callback
// is optional.
struct ReportJob {
    // The window's caption: the preview's title is the caption, " ( ", the report file and " )".
    QString Caption;
    // The in-use flag of the window's temporary table; "" when nothing is claimed (a report file
    // that reads a saved query, or a table private to the connection): validation comes first.
    QString TempTableColumn;
    // ValidateReport: the standard rules the window uses and its own, through the runner's Check
    // members and Fail().
    std::function<void(ReportRunner&)> Validate;
    // Validation right after the claim, before the fill (windows whose rules do not read the
    // filled table).
    bool ValidateBeforeFill = false;
    // Asks the user what the fill needs (the passwords of other companies it reads): after the
    // validation that comes before the fill, and before its transaction, so that no box stands
    // while a company file is locked.
    std::function<void()> AskBeforeFill;
    // Writes the temporary table; runs inside one transaction on the company connection.
    std::function<void(const Database&)> Fill;
    // Sub-headers, report file, selection formula and sort fields of this run.
    std::function<void(ReportRunner&)> Prepare;
    // Shows the report some other way than the preview (a plain-text printout); none: the preview.
    std::function<void(ReportRunner&)> Show;
    // After the preview opened: selection counts back to 0, extra sort fields emptied and the like.
    std::function<void(ReportRunner&)> AfterRun;
    // The title of the box of failed rules.
    QString ValidationTitle = QStringLiteral("Reports");
    // Its icon (the statements show an error).
    MsgIcon ValidationIcon = MsgIcon::Information;
};

// The one sequence by which report windows turn the user's choices into a preview: validation
// with the standard rules, the claim of the temporary table, its fill in a transaction, the
// title and sub-header formulas, connect string, report file, selection formula and sort
// fields, the preview, and the release of the claim after every claim. Each report window owns
// one runner (its report control keeps its settings between runs) and supplies its own values.
class ReportRunner {
public:
    ReportControl Control;
    QString ValidationMessage;
    // The control the next preview gives the focus back to when it closes; none: the one that
    // has the focus when the preview opens.
    QPointer<QWidget> Opener;

    // The separator after each failed rule: "" for the program's current one (print windows
    // keep the entry windows'); a report window's LoadDefaults sets the report windows' own.
    QString Separator;

    // What every report window does as it loads: the report windows' message separator
    // (CR LF CR), for this runner whatever window opens later and for the program, and the
    // default period, the open company's year, or its start to today where the window's own
    // rules say so. The company and its year are handed by the window (its call reads the open
    // one); the rules below read no program-wide state for them.
    enum class DefaultTo { YearEnd, Today };
    void LoadDefaults(DatePicker* dtFrom, DatePicker* dtTo, DefaultTo to = DefaultTo::YearEnd,
        const CompanyContext& company = State().Company);
    // The window whose date boxes Run checks first for a typed text that is no date; LoadDefaults
    // sets it to the window of its dates.
    QPointer<QWidget> Window;

    // Standard rules of ValidateReport; each failed rule appends its message and the separator.
    void BeginValidation();
    void Fail(const QString& message);
    // "Date (From) Out Of Range..." outside the company's year.
    void CheckFromDate(const QDate& from, const CompanyContext& company = State().Company);
    // "Date (To) Out Of Range..." outside the company's year.
    void CheckToDate(const QDate& to, const CompanyContext& company = State().Company);
    // To before From: the message of most windows, or the window's own (the trial balance and
    // the statements say "(To Date) Cannot be Greater than (From Date)...").
    void CheckDateOrder(const QDate& from, const QDate& to, const QString& message = DateOrderMessage);
    // A period held to the company's year: its boxes refuse a date outside it as they are left,
    // with the messages CheckFromDate and CheckToDate give.
    static void DatesInYear(DatePicker* dtFrom, DatePicker* dtTo);
    // The three date rules in their order.
    void CheckDates(const QDate& from, const QDate& to, const QString& orderMessage = DateOrderMessage,
        const CompanyContext& company = State().Company);
    // A box that takes no figure below 0 holding one: its refusal ("Interest Percentage Cannot
    // Be Negative..."), as leaving the box gives it.
    void CheckNotNegative(const QLineEdit* box);
    // A selection list left empty while the option for all names is off.
    void CheckSelection(
        bool allNames, int selectedCount, const QString& message = QStringLiteral("No Parties Selected..."));
    // The filled temporary table holds no row: "No Records Found...".
    void CheckHasRows(const Database& db, const QString& table);
    bool Passed() const { return ValidationMessage.isEmpty(); }
    // The gathered messages in one information box.
    void ShowValidation(
        const QString& title = QStringLiteral("Reports"), MsgIcon icon = MsgIcon::Information) const;

    // Formula `slot` becomes "Name='value'" and the selection formula "{@Name}={@Name}".
    void SetFormula(int slot, const QString& name, const QString& value);
    // Slot 0: "Title='" and the company name of the status bar (or a firm's name).
    void SetTitle();
    void SetTitle(const QString& name);
    void GetSubHeaderMain(const QString& text, int slot = 1);
    void GetSubHeader(const QString& text, int slot = 2);
    // "52.rpt" (or "\RPTFILES\52.rpt") under the install folder's RPTFILES.
    void SetReportFile(const QString& name);
    // Sort fields from `from` onward: "+{qry_X.Date}" ...
    void SetSortFields(const QStringList& fields, int from = 0);

    // The preview as every report window shows it: maximised, its three buttons on, titled with
    // the caption and the report file's name. ReportError or DbError when the report cannot run.
    ReportViewer* Preview(const QString& caption);
    // The report straight to the printer in `copies` copies, without a preview.
    void PrintDirect(const QString& caption, int copies);
    // The whole sequence; true when the report ran. Every message is shown here.
    bool Run(const ReportJob& job);
    // The preview the last run opened (nullptr when none).
    ReportViewer* LastPreview() const;

    // Helpers for the texts windows build.
    static QString ReportFile(const QString& name);
    // "Ledger Reports ( 80.rpt )": the caption and the report file's name, without its folder.
    static QString PreviewTitle(const QString& caption, const QString& reportFile);
    // "From " + From + " to " + To, dates in the short date format.
    static QString PeriodText(const QDate& from, const QDate& to);
    // "{field} in Date (yyyy,MM,dd) to Date (yyyy,MM,dd)".
    static QString DateRange(const QString& field, const QDate& from, const QDate& to);
    // A text as a formula literal with its quotes doubled: 'D''Souza'.
    static QString Quote(const QString& text);

    // Thrown by a fill that told the user why it stops (a table in use): the fill is rolled
    // back and the run ends without a further message.
    struct Stopped { };

    static const QString NoRecordsMessage;
    static const QString DateOrderMessage; // "(To Date) cannot be Lesser than (From Date)..."

private:
    QPointer<ReportViewer> last_;
};
