/*
 * Builds the deck window, hooks it into the application's events, and later saves its state and
 * shuts the audio down. The constructor creates and wires the components, sets up the two timers
 * without starting them, and ends in FormCreate. An accepted close only ends the event loop. The
 * saving is in FormDestroy, which neither closeEvent nor the destructor calls, so the program must
 * run it while the deck still exists.
 */
#include "app/Deck.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>

#include "app/Lifecycle.h"
#include "app/PlayerContext.h"
#include "audio/QuillmarkAudioApi.h"
#include "equalizer/EqualizerPresets.h"
#include "platform/skinkit/PaintBox.h"

namespace vantrel {

// Every event of the application passes through AppMessage first.
class TDeckForm::AppMessageFilter : public QObject {
 public:
  explicit AppMessageFilter(TDeckForm& deck) : deck_(deck) {}
  // A true result from AppMessage stops the event there, and its receiver never sees it.
  bool eventFilter(QObject* watched, QEvent* event) override { return deck_.AppMessage(watched, event); }

 private:
  TDeckForm& deck_;
};

// The context is kept by reference, so it must outlive the deck.
TDeckForm::TDeckForm(PlayerContext& context)
    : SkinWindow("DeckForm"), Timer1(context.displayPulse), Timer2(context.displayPulse), context_(context) {
  setWindowTitle(QStringLiteral("Vantrel Audio Player Deck"));
  resize(kDesignWidth, kDesignHeight);

  // The deck's components at the own format's design places; the skin loaders move them.
  CreateDeckComponents(*this, *this);
  WireDisplays();
  WireControls();

  // Both timers stay off until the last steps of the start-up.
  Timer1.setInterval(400);
  Timer2.setInterval(400);
  connect(&Timer1, &PulseTimer::timeout, this, &TDeckForm::Timer1Timer);
  connect(&Timer2, &PulseTimer::timeout, this, &TDeckForm::Timer2Timer);

  FormCreate();
}

// Defaulted here, not in the header, because deleting appMessageFilter_ needs the complete
// AppMessageFilter type.
TDeckForm::~TDeckForm() = default;

void TDeckForm::FormCreate() {
  DeckClosing = 0;
  LogLifecycle("FormCreate 1", "DeckClosing := 0");

  // Runs for every state but active, so going inactive and then hidden calls AppDeactivate twice.
  // With this as context, the connection ends with the deck.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) AppDeactivate();
  });
  LogLifecycle("FormCreate 2", "application deactivation -> AppDeactivate");

  // winId() creates the native window when there is none yet.
  context_.audio.MainWindowHandle = static_cast<std::uintptr_t>(winId());
  LogLifecycle("FormCreate 3", "MainWindowHandle := deck window");

  SnapID = 0;
  LogLifecycle("FormCreate 4", "SnapID := 0");

  appMessageFilter_ = std::make_unique<AppMessageFilter>(*this);
  // The filter stays installed through FormDestroy, until the deck's destructor deletes it, so
  // AppMessage can still run once the line lists are null.
  qApp->installEventFilter(appMessageFilter_.get());
  LogLifecycle("FormCreate 5", "application message hook -> AppMessage");

  VisColorLines = std::make_unique<StringList>();
  SkinTextLines = std::make_unique<StringList>();
  SettingsLines = std::make_unique<StringList>();
  EQPresetsLines = std::make_unique<StringList>();
  LogLifecycle("FormCreate 6", "VisColorLines, SkinTextLines, SettingsLines, EQPresetsLines created");
}

void TDeckForm::FormDestroy() {
  SaveEQPresetsFile(context_);
  LogLifecycle("FormDestroy 1", "SaveEQPresetsFile");

  SaveControlsPositions();
  LogLifecycle("FormDestroy 2", "SaveControlsPositions");

  // The strings are set before the file is written and after the positions are saved, so that the
  // file gets the current values.
  SetSavedSettingsINIStrings();
  WriteSettingsFile();
  LogLifecycle("FormDestroy 3", "SetSavedSettingsINIStrings, settings file written");

  EQPresetsLines.reset();
  SettingsLines.reset();
  SkinTextLines.reset();
  VisColorLines.reset();
  LogLifecycle("FormDestroy 4", "EQPresetsLines, SettingsLines, SkinTextLines, VisColorLines freed");

  context_.audio.APIFreeAudio();
  LogLifecycle("FormDestroy 5", "APIFreeAudio");
}

void TDeckForm::closeEvent(QCloseEvent* event) {
  // The base handler goes first since it may refuse the close, which then leaves the loop running.
  SkinWindow::closeEvent(event);
  // Closing the main window ends the message loop.
  if (event->isAccepted()) QCoreApplication::exit(0);
}

}  // namespace vantrel
