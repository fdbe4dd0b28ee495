// A merge that takes seconds, through the real window with real input: the window answers another
// program meanwhile, shows the share of the copy done and the statement running, takes nothing
// that could start the merge again, and stops the copy on Cancel with nothing changed; once the
// statements have begun, Cancel and the close box are refused with a word why.
#include "base/texts.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/catalogue_files.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_process.h"
#include "tests/support/wizard_window.h"
#include "unification/merge_plan.h"
#include "unification/merge_run.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace {

// The milliseconds another program waited for the window's answer to a message (100000: none
// came within ten seconds).
long AnswerToAnotherProgram(HWND window) {
    std::wstring command = L"\"" + BesideTest(L"ask_window.exe") + L"\" " +
                           std::to_wstring(reinterpret_cast<std::uintptr_t>(window));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION asker{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &asker)) {
        ADD_FAILURE() << "ask_window.exe did not start";
        return -1;
    }
    WaitForSingleObject(asker.hProcess, 20000);
    DWORD code = 0;
    GetExitCodeProcess(asker.hProcess, &code);
    CloseHandle(asker.hThread);
    CloseHandle(asker.hProcess);
    return static_cast<long>(code);
}

bool Shown(const Control& control) {
    return (GetWindowLongW(control.Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool SameBytes(const std::wstring& a, const std::wstring& b) {
    std::ifstream first(std::filesystem::path(a), std::ios::binary),
        second(std::filesystem::path(b), std::ios::binary);
    std::vector<char> x(1 << 20), y(1 << 20);
    while (first && second) {
        first.read(x.data(), x.size());
        second.read(y.data(), y.size());
        if (first.gcount() != second.gcount() ||
            !std::equal(x.begin(), x.begin() + first.gcount(), y.begin())) {
            return false;
        }
    }
    return first.eof() && second.eof();
}

// What a thread beside the window's sees while a merge runs: from the moment the progress bar
// shows until it hides again, the bar's positions while the copy runs and the longest another
// program waited for an answer. atFirstSight runs on that thread as the bar first shows.
class Watcher {
public:
    Watcher(const TFormMain& form, std::function<void()> atFirstSight = {})
        : Watcher(form, form.BarraProgreso, form.LabelProgreso, std::move(atFirstSight)) {}
    // The same for another page's bar and label: the undo's.
    Watcher(const TFormMain& form, const ProgressBar& bar, const Label& label,
            std::function<void()> atFirstSight)
        : form_(form), bar_(bar), label_(label), atFirstSight_(std::move(atFirstSight)),
          thread_([this] {
              Watch();
              ended_ = true;
          }) {}
    ~Watcher() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // Waits for the watch to end, taking the messages meanwhile: it may be asking the window.
    void Join(HWND dialog) {
        while (!ended_) {
            ::Pump(dialog);
            Sleep(10);
        }
        thread_.join();
    }

    bool barShown = false;
    std::vector<int> positions;
    long longestAnswer = 0;

private:
    void Watch() {
        for (int i = 0; i < 400 && !Shown(bar_); ++i) {
            Sleep(50);
        }
        barShown = Shown(bar_);
        if (!barShown) {
            return;
        }
        if (atFirstSight_) {
            atFirstSight_();
        }
        const std::wstring copying = LoadText(IDS_PROGRESS_COPYING);
        DWORD lastAsked = 0;
        while (Shown(bar_)) {
            DWORD_PTR position = 0;
            if (SendMessageTimeoutW(bar_.Handle(), PBM_GETPOS, 0, 0, SMTO_NORMAL, 1000,
                                    &position) &&
                TextOf(label_) == copying) {
                positions.push_back(static_cast<int>(position));
            }
            if (GetTickCount() - lastAsked > 500) {
                longestAnswer = std::max(longestAnswer, AnswerToAnotherProgram(form_.Handle()));
                lastAsked = GetTickCount();
            }
            Sleep(50);
        }
    }

    const TFormMain& form_;
    const ProgressBar& bar_;
    const Label& label_;
    std::function<void()> atFirstSight_;
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

class MergeProgressTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"large.mdb"; }
    void SetUp() override {
        WizardWindowTest::SetUp();
        BringToFront(Dialog());
    }

    std::wstring CopiesFolder() const { return folder + L"\\Copias del asistente"; }
    std::vector<std::wstring> FilesInCopies() const { return FilesIn(CopiesFolder()); }
    bool Finished() const { return form->Notebook1.PageIndex() == 2; }
    bool OnUnica() const {
        return form->Notebook1.PageIndex() == 1 && form->Notebook2.PageIndex() == 2;
    }
    // Page Unica with the authors 2 and 1 gathered and 1 chosen, and the copy paced as a disk of
    // 100 MB a second would take it (this machine's cache takes it in a fraction of a second):
    // some seconds for this catalogue.
    void ReachUnica() {
        WizardWindowTest::ReachUnica(TableIndex::Autores, {L"2", L"1"}, L"1");
        form->WatchCopy([last = std::uint64_t{0}](std::uint64_t done, std::uint64_t) mutable {
            Sleep(static_cast<DWORD>((done >= last ? done - last : done) / 100'000));
            last = done;
        });
    }
    POINT MiddleOf(const Control& control) const {
        RECT area;
        GetClientRect(control.Handle(), &area);
        return {area.right / 2, area.bottom / 2};
    }
};

// The bar is hidden but while a merge runs. The copy's share advances as the blocks are copied;
// the label beside the bar names each statement as it runs; the second click of a real double
// click on Next, which comes while the merge runs, is dropped.
TEST_F(MergeProgressTest, WindowAnswersAndShowsTheShareCopiedAndADoubleClickMergesOnce) {
    ReachUnica();
    EXPECT_FALSE(Shown(form->BarraProgreso));
    std::vector<std::wstring> stepsShown;
    int statements = 0;
    form->catalogue.WatchStatements([&](std::wstring_view) {
        ++statements;
        const std::wstring step = LoadText(IDS_PROGRESS_STEP, {std::to_wstring(statements), L"2"});
        stepsShown.push_back(TextComes(form->LabelProgreso, step) ? step
                                                                  : TextOf(form->LabelProgreso));
    });
    Watcher watcher(*form);
    ClicksAt(Dialog(), form->btnNext.Handle(), MiddleOf(form->btnNext), 2);
    watcher.Join(Dialog());

    ASSERT_TRUE(IsWindow(Dialog()));
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(statements, 2) << "one merge";
    EXPECT_EQ(FilesInCopies().size(), 3u) << "one copy, the journal and the record of rows";
    EXPECT_EQ(stepsShown, (std::vector<std::wstring>{L"Paso 1 de 2", L"Paso 2 de 2"}));
    ASSERT_TRUE(watcher.barShown);
    EXPECT_LT(watcher.longestAnswer, 1000);
    EXPECT_FALSE(Shown(form->BarraProgreso));
    EXPECT_FALSE(Shown(form->LabelProgreso));
    // The copy's share, read while it ran: rising, never falling.
    const std::set<int> shares(watcher.positions.begin(), watcher.positions.end());
    EXPECT_GE(shares.size(), 3u) << "the bar did not advance";
    EXPECT_TRUE(std::is_sorted(watcher.positions.begin(), watcher.positions.end()))
        << "the copy's share fell back";
}

// Ways to stop the copy, each given by real input from a thread beside the window's: Cancel, and
// the keys that close a window.
struct Stop {
    const char* name;
    std::function<void(const TFormMain&)> give;
    bool thenMerge; // Next is pressed again afterwards, and merges
};

void PrintTo(const Stop& stop, std::ostream* out) {
    *out << stop.name;
}

const Stop stops[] = {
    {"CancelClicked", [](const TFormMain& f) { SendRealClick(f.CancelBtn.Handle()); }, true},
    {"EscapePressed", [](const TFormMain&) { SendRealKey(VK_ESCAPE); }, false},
    {"AltF4Pressed", [](const TFormMain&) { SendRealKey(VK_F4, VK_MENU); }, false},
};

class StopTest : public MergeProgressTest, public testing::WithParamInterface<Stop> {};

// Stopped while the copy runs: no part of a copy is left, the catalogue is as it was and the
// wizard stays on Unica as before Next, where Next then merges.
TEST_P(StopTest, StopsTheCopyWithNothingChanged) {
    ReachUnica();
    std::atomic<bool> copying{false};
    Watcher watcher(*form, [&] {
        copying = TextOf(form->LabelProgreso) == LoadText(IDS_PROGRESS_COPYING);
        GetParam().give(*form);
    });
    Click(form->btnNext);
    watcher.Join(Dialog());

    ASSERT_TRUE(watcher.barShown);
    EXPECT_TRUE(copying);
    ASSERT_TRUE(IsWindow(Dialog())) << "the window was closed";
    EXPECT_TRUE(OnUnica());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->Id.Text(), L"1");
    EXPECT_TRUE(FilesInCopies().empty());
    EXPECT_TRUE(SameBytes(folder + L"\\varno.mdb", TemplatePath(L"large.mdb")));
    EXPECT_FALSE(Shown(form->BarraProgreso));

    if (GetParam().thenMerge) {
        Click(form->btnNext);
        EXPECT_TRUE(Finished());
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(FilesInCopies().size(), 3u) << "one copy, the journal and the record of rows";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, StopTest, testing::ValuesIn(stops),
                         [](const testing::TestParamInfo<Stop>& info) { return info.param.name; });

// Cancel while the copy before an undo runs, in a sitting after the merge's: nothing of the undo
// is left (no copy, no line in the journal nor in the record), and the undo page
// is as before Next.
TEST_F(MergeProgressTest, CancelDuringTheUndosCopyKeepsThePage) {
    MergeRequest request{TableIndex::Autores, {}, L"1", true};
    for (const wchar_t* key : {L"2", L"1"}) {
        request.gathered.push_back(
            {key,
             QueryCatalogue(folder, L"SELECT a FROM Autores WHERE IdAutor = " + std::wstring(key))
                 .at(0)
                 .at(0),
             1});
    }
    RunState sitting;
    NoProgress quiet;
    RunMerge(form->catalogue, request, PlanMerge(request), sitting, quiet);
    const std::vector<std::wstring> merged = FilesInCopies();
    const std::string journal = FileBytes(CopiesFolder() + L"\\unificaciones.txt");
    const std::string record = FileBytes(CopiesFolder() + L"\\unificaciones.jsonl");
    LeaveWelcome();
    BringToFront(Dialog());
    RealKeyWith(Dialog(), VK_MENU, 'H');
    ASSERT_EQ(form->Notebook2.PageIndex(), 4);
    RealKey(Dialog(), VK_DOWN);
    ASSERT_TRUE(form->btnNext.Enabled());
    const std::wstring will = form->LabelDeshara.Text();
    form->WatchCopy([last = std::uint64_t{0}](std::uint64_t done, std::uint64_t) mutable {
        Sleep(static_cast<DWORD>((done >= last ? done - last : done) / 100'000));
        last = done;
    });
    std::atomic<bool> copying{false};
    Watcher watcher(*form, form->BarraProgresoDeshacer, form->LabelProgresoDeshacer, [&] {
        copying = TextOf(form->LabelProgresoDeshacer) == LoadText(IDS_PROGRESS_COPYING);
        SendRealClick(form->CancelBtn.Handle());
    });
    Click(form->btnNext);
    watcher.Join(Dialog());

    ASSERT_TRUE(watcher.barShown);
    EXPECT_TRUE(copying);
    ASSERT_TRUE(IsWindow(Dialog()));
    EXPECT_EQ(form->Notebook1.PageIndex(), 1);
    EXPECT_EQ(form->Notebook2.PageIndex(), 4);
    EXPECT_EQ(form->ListaUnificaciones.Chosen(), 0);
    EXPECT_EQ(form->LabelDeshara.Text(), will);
    EXPECT_TRUE(form->btnNext.Enabled());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FilesInCopies(), merged);
    EXPECT_EQ(FileBytes(CopiesFolder() + L"\\unificaciones.txt"), journal);
    EXPECT_EQ(FileBytes(CopiesFolder() + L"\\unificaciones.jsonl"), record);
}

// Once the statements have begun, nothing stops the merge: Cancel and the close box are refused
// and the label beside the bar says so, Back is not taken, and a statement that waits (here for
// a second and a half, as on another program's lock) leaves the window answering.
TEST_F(MergeProgressTest, CancelOnceTheStatementsHaveBegunIsRefusedWithAWordWhy) {
    form.reset();
    Open(L"demo.mdb");
    BringToFront(Dialog());
    WizardWindowTest::ReachUnica(TableIndex::Autores, {L"203", L"17"}, L"17");
    int statements = 0;
    bool refusalShown = false, barShown = false;
    long answer = -1;
    form->catalogue.WatchStatements([&](std::wstring_view) {
        if (++statements != 1) {
            return;
        }
        Sleep(600); // longer than a moment: the progress shows
        SendRealClick(form->btnBack.Handle());
        SendRealClick(form->CancelBtn.Handle());
        PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
        refusalShown = TextComes(form->LabelProgreso, LoadText(IDS_PROGRESS_CANNOT_CANCEL));
        barShown = Shown(form->BarraProgreso);
        answer = AnswerToAnotherProgram(form->Handle());
        Sleep(900);
    });
    Click(form->btnNext);

    ASSERT_TRUE(IsWindow(Dialog())) << "the close box closed the window";
    EXPECT_EQ(statements, 3); // record 1's repeated link, the links, the records
    EXPECT_TRUE(Finished());
    EXPECT_EQ(form->Notebook2.PageIndex(), 2) << "Back was taken";
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(refusalShown);
    EXPECT_TRUE(barShown);
    EXPECT_GE(answer, 0);
    EXPECT_LT(answer, 1000);
}

} // namespace
