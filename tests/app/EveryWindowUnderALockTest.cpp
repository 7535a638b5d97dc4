#include "AppTestSupport.h"

#include "app/RegisterWindows.h"
#include "common/FormHelpers.h"
#include "common/MasterFormHost.h"
#include "db/ProgramState.h"

#include "InjectedFaults.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

class EveryWindowUnderALockTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
    }
};

// Every registered window opened while another workstation holds the company past the busy
// wait: a box that tells it is titled by the window that waited, never by the program or by
// what opened the window, and a window that could not read what it shows as it loads does not
// open at all (an entry window opens on a new entry, as its own refusal said).
TEST_F(EveryWindowUnderALockTest, AWindowOpensWholeOrNotAtAllAndTellsTheLockUnderItsTitle)
{
    // Shown only while no company is open.
    const QStringList notWithACompany { QStringLiteral("frmcompanymaster") };
    const QString opener = QStringLiteral("The Opener");
    dialogs->AgreeToEverything(true);
    ModalsCancelled cancelled;
    int refused = 0, told = 0;
    for (const QString& name : Forms::FactoryNames()) {
        if (notWithACompany.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        dialogs->Clear();
        Db().SetBusyTimeout(20);
        QPointer<QWidget> form;
        size_t toldLoading = 0;
        {
            HeldDatabase held(State().DatabasePath);
            bool loaded = false;
            GuardUi(opener, [&] {
                form = Forms::GetByName(name);
                loaded = true;
                toldLoading = dialogs->History().size();
                if (form)
                    ShowChild(form);
            });
            if (!loaded)
                toldLoading = dialogs->History().size();
            QApplication::processEvents();
        }
        Db().SetBusyTimeout(Database::BusyTimeoutMs);
        for (const auto& shown : dialogs->History()) {
            if (shown.Type != ScriptedDialogs::Shown::Kind::Message)
                continue;
            ++told;
            const MessageRequest& m = shown.Message;
            EXPECT_FALSE(m.Title.isEmpty() || m.Title == ProgramTitle() || m.Title == opener)
                << "\"" << m.Text.toStdString() << "\" under \"" << m.Title.toStdString() << "\"";
        }
        const bool open = form && FrameOf(form)->isVisible();
        if (toldLoading > 0 && !dynamic_cast<MasterFormHost*>(form.data())) {
            EXPECT_FALSE(open) << "open after its load was refused";
            refused += !open;
        }
        Forms::UnloadAllForms();
        QApplication::processEvents();
    }
    // The lock reached many windows as they loaded.
    EXPECT_GT(told, 50);
    EXPECT_GT(refused, 30);
}

} // namespace
