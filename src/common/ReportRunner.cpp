/*
 * Carries a ReportJob from the user's choices to a preview and supplies the rules, formulas and
 * file names its callbacks use. Run drives it: the Check members add refusals to ValidationMessage
 * through Fail, Passed only asks whether that text is empty, and Preview runs what has been set in
 * Control. Both members outlive a run, so Run clears the messages and rewrites the title, while
 * other settings stay until set again. Run turns the report and database exceptions into message
 * boxes; Preview and PrintDirect let them through.
 */
#include "common/ReportRunner.h"

#include "common/AmountInWords.h"
#include "common/BoxKeys.h"
#include "common/DateRules.h"
#include "common/ProposedDate.h"
#include "common/TempTableClaim.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Formats.h"
#include "platform/Money.h"
#include "platform/WaitCursor.h"
#include "report/ReportExpression.h"

#include <QFileInfo>

const QString ReportRunner::NoRecordsMessage = QStringLiteral("No Records Found...");
const QString ReportRunner::DateOrderMessage
    = QStringLiteral("(To Date) cannot be Lesser than (From Date)...");

namespace {

void InstallWords()
{
    // Report files print amounts in words with the program's own wording.
    static const bool installed = [] {
        SetAmountInWords([](Money m) { return AmountInWordsText(m); });
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

// Either picker may be null. The climb starts at dtFrom, or at dtTo without it, and ends at the
// first widget that has no parent or sits directly in a QMdiSubWindow; with both null, Window
// keeps its value.
void ReportRunner::LoadDefaults(
    DatePicker* dtFrom, DatePicker* dtTo, DefaultTo to, const CompanyContext& company)
{
    Separator = Separators::Report;
    State().MessageSeparator = Separators::Report;
    // The report window: the widget the MDI frame (or no parent) holds.
    for (QWidget* w = dtFrom ? dtFrom : dtTo; w; w = w->parentWidget())
        if (!w->parentWidget() || w->parentWidget()->inherits("QMdiSubWindow")) {
            Window = w;
            break;
        }
    if (dtFrom)
        dtFrom->SetValue(company.CompanyFromDate);
    if (dtTo)
        dtTo->SetValue(to == DefaultTo::Today ? ProposedDate::Today(company) : company.CompanyToDate);
}

void ReportRunner::DatesInYear(DatePicker* dtFrom, DatePicker* dtTo)
{
    DateInYear(dtFrom, QStringLiteral("From Date"), QStringLiteral("Date (From) Out Of Range..."));
    DateInYear(dtTo, QStringLiteral("To Date"), QStringLiteral("Date (To) Out Of Range..."));
}

void ReportRunner::CheckNotNegative(const QLineEdit* box)
{
    if (const QString refusal = HeldNegativeRefusal(box); !refusal.isEmpty())
        Fail(refusal);
}

void ReportRunner::BeginValidation()
{
    // The text survives from the previous run, and one old refusal left in it would keep Passed
    // false.
    ValidationMessage.clear();
}

void ReportRunner::Fail(const QString& message)
{
    // The separator follows the last message too. The runner's own Separator wins; the program's
    // is read at the moment of failing.
    ValidationMessage += message + (Separator.isEmpty() ? State().MessageSeparator : Separator);
}

void ReportRunner::CheckFromDate(const QDate& from, const CompanyContext& company)
{
    // Both ends are allowed: in a year from 1 April to 31 March, 31 March passes and the next 1
    // April is refused.
    if (!from.isValid() || from < company.CompanyFromDate || from > company.CompanyToDate)
        Fail(QStringLiteral("Date (From) Out Of Range..."));
}

void ReportRunner::CheckToDate(const QDate& to, const CompanyContext& company)
{
    if (!to.isValid() || to < company.CompanyFromDate || to > company.CompanyToDate)
        Fail(QStringLiteral("Date (To) Out Of Range..."));
}

void ReportRunner::CheckDateOrder(const QDate& from, const QDate& to, const QString& message)
{
    // Equal dates pass, giving a period of one day. Qt orders an invalid date before valid ones,
    // so an invalid To with a valid From fails here as well as in CheckToDate.
    if (to < from)
        Fail(message);
}

void ReportRunner::CheckDates(
    const QDate& from, const QDate& to, const QString& orderMessage, const CompanyContext& company)
{
    CheckFromDate(from, company);
    CheckToDate(to, company);
    CheckDateOrder(from, to, orderMessage);
}

void ReportRunner::CheckSelection(bool allNames, int selectedCount, const QString& message)
{
    if (!allNames && selectedCount == 0)
        Fail(message);
}

void ReportRunner::CheckHasRows(const Database& db, const QString& table)
{
    // The table name is the window's own; checked against the database before it goes into SQL.
    if (!db.TableExists(table))
        throw DbError(1, QStringLiteral("no such table: ") + table);
    // Counts the rows present at the time of the call, so a job that relies on it needs its
    // Validate to run after the fill: a claimed table with ValidateBeforeFill off.
    if (db.Scalar(QStringLiteral("SELECT count(*) FROM \"") + table + u'"').ToInt() == 0)
        Fail(NoRecordsMessage);
}

void ReportRunner::ShowValidation(const QString& title, MsgIcon icon) const
{
    MsgBox(ValidationMessage, MsgButtons::Ok, icon, title);
}

void ReportRunner::SetFormula(int slot, const QString& name, const QString& value)
{
    Control.SetFormula(slot, Expression::FormulaText(name, value));
    // Each call replaces the selection formula, so a sub-header leaves {@SubHeader}={@SubHeader}.
    // A selection of the window's own has to be set after its last heading, or the heading
    // overwrites it.
    Control.SelectionFormula = QStringLiteral("{@") + name + QStringLiteral("}={@") + name + u'}';
}

void ReportRunner::SetTitle()
{
    SetTitle(State().CompanyName);
}

void ReportRunner::SetTitle(const QString& name)
{
    SetFormula(0, QStringLiteral("Title"), name);
}

void ReportRunner::GetSubHeaderMain(const QString& text, int slot)
{
    SetFormula(slot, QStringLiteral("SubHeaderMain"), text);
}

void ReportRunner::GetSubHeader(const QString& text, int slot)
{
    SetFormula(slot, QStringLiteral("SubHeader"), text);
}

void ReportRunner::SetReportFile(const QString& name)
{
    Control.ReportFileName = ReportFile(name);
}

void ReportRunner::SetSortFields(const QStringList& fields, int from)
{
    for (int i = 0; i < fields.size(); ++i)
        Control.SetSortField(from + i, fields[i]);
}

QString ReportRunner::ReportFile(const QString& name)
{
    QString n = QString(name).replace(u'\\', u'/').trimmed();
    // Left in place, the leading slash of /52.rpt would count as a folder and the RPTFILES prefix
    // would be skipped. Both \RPTFILES\52.rpt and 52.rpt end as RPTFILES/52.rpt.
    while (n.startsWith(u'/'))
        n.remove(0, 1);
    if (!n.contains(u'/'))
        n = QStringLiteral("RPTFILES/") + n;
    return ReportControl::ResolveFile(n);
}

QString ReportRunner::PeriodText(const QDate& from, const QDate& to)
{
    return QStringLiteral("From ") + Formats::FormatShortDate(from) + QStringLiteral(" to ")
        + Formats::FormatShortDate(to);
}

QString ReportRunner::DateRange(const QString& field, const QDate& from, const QDate& to)
{
    return Expression::DateRange(field, from, to);
}

QString ReportRunner::Quote(const QString& text)
{
    return Expression::Quote(text);
}

QString ReportRunner::PreviewTitle(const QString& caption, const QString& reportFile)
{
    // The file's name tells which layout printed; its folder on disk is of no use to the reader.
    const QString name = QFileInfo(reportFile).fileName();
    return name.isEmpty() ? caption : caption + QStringLiteral(" ( ") + name + QStringLiteral(" )");
}

ReportViewer* ReportRunner::Preview(const QString& caption)
{
    InstallWords();
    Control.WindowShowPrintButton = true;
    Control.WindowShowExportButton = true;
    Control.WindowShowZoomControl = true;
    Control.WindowTitle = PreviewTitle(caption, Control.ReportFileName);
    Control.WindowState = ReportWindowState::Maximised;
    Control.Destination = ReportDestination::Window;
    Control.Company = State().CompanyConnection;
    // If the control throws, last_ still points to the preview before. As a QPointer it turns null
    // once its viewer is destroyed.
    last_ = Control.Run();
    if (last_ && Opener)
        last_->SetOpener(Opener);
    return last_;
}

void ReportRunner::PrintDirect(const QString& caption, int copies)
{
    InstallWords();
    Control.WindowTitle = PreviewTitle(caption, Control.ReportFileName);
    Control.Destination = ReportDestination::Printer;
    Control.CopiesToPrinter = copies;
    Control.Company = State().CompanyConnection;
    // Control is shared with the previews, so its destination goes back to the window on failure
    // as well as on success.
    try {
        Control.Run();
    } catch (...) {
        Control.Destination = ReportDestination::Window;
        throw;
    }
    Control.Destination = ReportDestination::Window;
}

ReportViewer* ReportRunner::LastPreview() const
{
    return last_;
}

bool ReportRunner::Run(const ReportJob& job)
{
    WaitCursor hourglass;
    const Database db = State().CompanyConnection;
    // A stream of rows serves the run that hands it, never the next.
    Control.RowStream = {};
    // Used at one point per run, which the job's settings choose. Clearing first puts the
    // typed-date refusals and the job's own into one box; a job without Validate still gets the
    // date check.
    auto validate = [&]() {
        BeginValidation();
        // A date box holding a typed text that is no date, before the window's own rules.
        if (Window)
            for (const QString& refusal : TypedDateRefusals(Window))
                Fail(refusal);
        if (job.Validate)
            job.Validate(*this);
        if (Passed())
            return true;
        ShowValidation(job.ValidationTitle, job.ValidationIcon);
        return false;
    };
    try {
        // This path ends in Preview; ValidateBeforeFill and Show are not consulted here.
        if (job.TempTableColumn.isEmpty()) {
            // A report that reads its table or saved query itself: validate first, claim nothing.
            // A table of the connection's own is still filled in one transaction.
            if (!validate())
                return false;
            // This also resets the selection formula, so a selection kept in Control from the last
            // run does not carry over; Prepare comes later and may set a new one.
            SetTitle();
            Control.ClearSortFields(0, 1);
            if (job.AskBeforeFill)
                job.AskBeforeFill();
            if (job.Fill) {
                Transaction tx(db);
                job.Fill(db);
                // If Fill throws, this is not reached and the fill is rolled back. Committing here
                // ends the transaction before Prepare and the preview begin.
                tx.Commit();
            }
            Control.Connect = State().ReportConnectString;
            if (job.Prepare)
                job.Prepare(*this);
            Preview(job.Caption);
            if (job.AfterRun)
                job.AfterRun(*this);
            return true;
        }
        // As a local of the try block, the claim is given up before a catch handler opens its box.
        // The refusal box of validate opens inside the block, while the claim is still held.
        TempTableClaim claim(db, job.TempTableColumn);
        if (!claim.Claim()) {
            TempTableClaim::TellInUse();
            return false;
        }
        // From here the claim is released whatever happens.
        SetTitle();
        Control.ClearSortFields(0, 1);
        if (job.ValidateBeforeFill && !validate())
            return false;
        if (job.AskBeforeFill)
            job.AskBeforeFill();
        if (job.Fill) {
            Transaction tx(db);
            job.Fill(db);
            tx.Commit();
        }
        Control.Connect = State().ReportConnectString;
        if (job.Prepare)
            job.Prepare(*this);
        // Here the rules can read the filled table. A refusal comes after the commit and Prepare,
        // so the new rows and the settings in Control stay; only the report is not shown.
        if (!job.ValidateBeforeFill && !validate())
            return false;
        // Show replaces Preview entirely, so the window title, company connection and destination
        // that Preview sets are then up to the callback.
        if (job.Show)
            job.Show(*this);
        else
            Preview(job.Caption);
        if (job.AfterRun)
            job.AfterRun(*this);
        return true;
    } catch (const DbError& e) {
        // In words (a busy database, a full disk, a damaged page), the detail in the log; under
        // the title of the window that asked.
        MessageRequest box
            = DatabaseFaults::BoxFor(e, DatabaseFaults::Told(e, DatabaseFaults::ReportNotMade), job.Caption);
        box.Icon = MsgIcon::None;
        Dialogs().Message(box);
    } catch (const ReportError& e) {
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::None, job.Caption);
    } catch (const MoneyRangeError& e) {
        // A stored figure the fill cannot work with: nothing is printed.
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::None, job.Caption);
    } catch (const Stopped&) {
    }
    // Only the handlers lead here, as each path through the try block returns by itself.
    return false;
}
