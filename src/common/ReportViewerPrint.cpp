/*
 * Builds a window that shows one record's report with its picture, steered by the row of settings
 * that matches the window's name. The constructor copies that row and the pending request, creates
 * the viewer and calls Build, which opens the report file, reads the record, lays the pages and
 * hands them to the viewer. Build tells the user about a missing record, a database error or a
 * report error itself and leaves ready_ false. OpenPrint therefore has to store the request before
 * the window is made, and calls Present only when IsReady holds.
 */
#include "common/ReportViewerPrint.h"

#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "common/ReportRunner.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "report/ReportDocument.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("Section5");
const QString Picture = QStringLiteral("picCake");

Value KeyValue(const QString& key)
{
    bool ok = false;
    // Digits are bound as an integer, so 007 looks for 7. A12, an empty key or a number beyond 64
    // bits is bound as trimmed text.
    const qlonglong n = key.trimmed().toLongLong(&ok);
    return ok ? Value(int64_t(n)) : Value(key.trimmed());
}

} // namespace

const std::vector<ReportViewerPrint::PrintSettings>& ReportViewerPrint::Windows()
{
    // Values follow the order in which PrintSettings declares its fields, so a closing true, false
    // means a child window that needs no key. Window has to equal the class name exactly, since
    // OpenPrint finds the row by it, and DataSql must keep its single ? for Build to bind.
    static const std::vector<PrintSettings> windows {
        { QStringLiteral("frmPrgCardMasterPrint"), QStringLiteral("Design Card Print"),
            QStringLiteral("175.rpt"), QStringLiteral("SELECT * FROM tbl_ProgramCardMaster WHERE SrNo = ?"),
            QStringLiteral("tbl_ProgramCardMaster"), QStringLiteral("tbl_ProgramCardMasterImagePath"),
            PictureFrom::ImagesFolder, true, false },
        { QStringLiteral("frmDesignCardPrint"), QStringLiteral("Design Card Print"),
            QStringLiteral("176.rpt"), QStringLiteral("SELECT * FROM qry_DesignCard WHERE SrNo = ?"),
            QStringLiteral("qry_DesignCard"), QStringLiteral("qry_DesignCardImageFullPath"),
            PictureFrom::ImagesFolder, true, false },
        { QStringLiteral("frmEmployeeDetailsPrint"), QStringLiteral("Employee Details"),
            QStringLiteral("205.rpt"),
            QStringLiteral("SELECT * FROM qry_EmployeeMasterReport WHERE EmployeeCode = ?"),
            QStringLiteral("qry_EmployeeMasterReport"), QStringLiteral("qry_EmployeeMasterReportImagePath"),
            PictureFrom::ImagesFolder, false, true },
    };
    return windows;
}

const ReportViewerPrint::PrintSettings& ReportViewerPrint::SettingsOf(const QString& window)
{
    for (const PrintSettings& s : Windows())
        if (s.Window == window)
            return s;
    static const PrintSettings none;
    return none;
}

ReportViewerPrint::Request& ReportViewerPrint::Pending()
{
    // One slot shared by the print windows: OpenPrint writes it just before the window is made and
    // the constructor copies it, so a later request leaves an open window's copy alone.
    static Request request;
    return request;
}

ReportViewerPrint::ReportViewerPrint(const QString& window)
    : QWidget(nullptr)
    , settings_(SettingsOf(window))
    , request_(Pending())
{
    setObjectName(window);
    setWindowTitle(settings_.Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CRViewer1 = new ReportViewer(this);
    CRViewer1->SetButtons(true, true, true);
    layout->addWidget(CRViewer1);
    resize(900, 700);
    // The viewer has to exist by now, as Build hands it the pages. Building here lets OpenPrint
    // test IsReady before anything is shown.
    Build();
}

void ReportViewerPrint::Present()
{
    if (settings_.ChildOfMainWindow)
        ShowChild(this);
    QWidget* frame = FrameOf(this);
    frame->showMaximized();
    frame->raise();
    if (!settings_.ChildOfMainWindow)
        activateWindow();
}

void ReportViewerPrint::Build()
{
    // Qt stacks override cursors, so the early return, the two handlers and the normal end each
    // restore this one once, before a message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ReportDocument doc = ReportDocument::Open(ReportRunner::ReportFile(settings_.ReportFile));
        const ProgramState& s = State();
        const CompanyContext& c = s.Company;
        // Formula fields the report file does not have are passed over.
        doc.SetFormulaValue(QStringLiteral("Title"), s.CompanyName);
        doc.SetFormulaValue(QStringLiteral("CompanyAdd1"), c.CurrentCompanyAdd1);
        doc.SetFormulaValue(QStringLiteral("CompanyAdd2"), c.CurrentCompanyAdd2);
        doc.SetFormulaValue(QStringLiteral("CompanyCity"), c.CurrentCompanyCity);
        doc.SetFormulaValue(QStringLiteral("CompanyPhone"), c.CurrentCompanyPhone);
        doc.SetFormulaValue(QStringLiteral("CompanyBusinessType"), c.CurrentBusinessType);
        const PrintSettings settings = settings_;
        const Request request = request_;
        // Registered before Lay produces the pages. The settings and the request are captured by
        // value, so the handler does not depend on this window.
        doc.OnSectionFormat(Section, [settings, request](SectionFormatEvent& e) {
            // A picture that cannot be had never stops the print: the blank one stays.
            e.SetPictureFile(Picture, ReportLayout::FindPicture(QStringLiteral("Images/Blank.jpg")));
            const QString value = e.FieldValue(settings.PictureField).ToText().trimmed();
            // A stored name is only ever a plain file name inside the folder.
            if (value.isEmpty() || value.contains(u'/') || value.contains(u'\\'))
                return;
            // With ImagesFolder, 17.jpg becomes Images/17.jpg under the program folder. With
            // Location the stored name only decides whether a picture is wanted; the file is the
            // one the opener handed over.
            const QString path = settings.Picture == PictureFrom::Location
                ? request.PictureLocation
                : Paths::Resolve(Paths::ProgramFolder(), QStringLiteral("Images/") + value);
            e.SetPictureFile(Picture, path);
        });
        Statement st = s.CompanyConnection.Prepare(settings_.DataSql);
        st.Bind(1, KeyValue(request_.Key));
        ReportData data = ReportData::FromStatement(st, settings_.Source);
        // A record deleted at another workstation is told, not printed as an empty sheet.
        if (data.Rows.empty()) {
            QApplication::restoreOverrideCursor();
            MsgBox(MasterFormProtocol::DeletedElsewhere, MsgButtons::Ok, MsgIcon::Information,
                settings_.Caption);
            return;
        }
        doc.SetData(std::move(data));
        auto pages = std::make_shared<ReportPages>(doc.Lay(s.CompanyConnection));
        CRViewer1->SetPages(pages);
        CRViewer1->FitWidth();
        // Set last, so an exception or the early return above leaves the window not ready and
        // OpenPrint unloads it.
        ready_ = true;
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        DatabaseFaults::Tell(e, DatabaseFaults::ReportNotMade, settings_.Caption);
        return;
    } catch (const ReportError& e) {
        QApplication::restoreOverrideCursor();
        MsgBox(e.Message(), MsgButtons::Ok, MsgIcon::None, settings_.Caption);
        return;
    }
    QApplication::restoreOverrideCursor();
}
