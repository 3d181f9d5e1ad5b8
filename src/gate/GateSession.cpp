/*
 * Builds one gate's working set around an AtEngine. Missing views are replaced by do-nothing ones
 * the session owns, the subsystems are created in the order they depend on each other, and the
 * reply table and operations are registered with the engine. The destructor unregisters them
 * before the members go, while timers, state and input pass straight to the engine.
 */
#include "gate/GateSession.h"

#include "events/EventReadBack.h"
#include "gate/ReplyTable.h"
#include "gateparams/ControlAccess.h"
#include "gateparams/GateParamCodec.h"
#include "gateparams/GateParamView.h"
#include "gateparams/GateWriteChain.h"
#include "gateparams/ParameterRead.h"
#include "phonebook/PhoneBookTransfer.h"
#include "phonebook/PhoneBookView.h"
#include "sms/SmsTransfer.h"
#include "sms/SmsView.h"

namespace {

// Views for subsystems that are not attached: they show nothing.
class NoPhoneBookView : public PhoneBookView
{
public:
    Row row(int) const override { return {}; }
    void clear() override { m_rows = 0; }
    void addRow(const QString &, const QString &, bool replaceList) override { m_rows = replaceList ? 1 : m_rows + 1; }
    // Never reports fewer than one row, even after clear; a replacing add starts the count again
    // at one.
    int rowCount() const override { return qMax(1, m_rows); }
    void showRowCount(int) override {}

private:
    int m_rows = 0;
};

class NoSmsView : public SmsView
{
public:
    QString slotNumber(int) const override { return {}; }
    QString slotText(int) const override { return {}; }
    void setSlotNumber(int, const QString &) override {}
    void setSlotText(int, const QString &) override {}
    void clearSlots() override {}
    void clearListing() override {}
    void appendListing(const QString &) override {}
};

class NoControls : public ControlAccess
{
public:
    QString text(const QString &) const override { return {}; }
    void setText(const QString &, const QString &) override {}
    // Everything reads as nothing found: index -1, every check, enable and visibility false, and
    // every text empty.
    int index(const QString &) const override { return -1; }
    void setIndex(const QString &, int) override {}
    bool checked(const QString &) const override { return false; }
    void setChecked(const QString &, bool) override {}
    bool enabled(const QString &) const override { return false; }
    void setEnabled(const QString &, bool) override {}
    bool shown(const QString &) const override { return false; }
    void setShown(const QString &, bool) override {}
    void setPageTabShown(const QString &, bool) override {}
    void setFocus(const QString &) override {}
};

class NoGateParamView : public GateParamView
{
public:
    ControlAccess &controls() override { return m_controls; }
    void playSavedSound() override {}
    void endProgram() override {}

private:
    NoControls m_controls;
};

} // namespace

GateSession::GateSession(EngineWindow &window, SerialLink &link, Clock &clock, Views views)
    : m_engine(window, link, clock)
{
    // Each missing view is replaced before use, so every later constructor gets a real reference.
    if (!views.phoneBook) {
        m_ownPhoneBookView = std::make_unique<NoPhoneBookView>();
        views.phoneBook = m_ownPhoneBookView.get();
    }
    if (!views.sms) {
        m_ownSmsView = std::make_unique<NoSmsView>();
        views.sms = m_ownSmsView.get();
    }
    if (!views.gateParams) {
        m_ownGateParamView = std::make_unique<NoGateParamView>();
        views.gateParams = m_ownGateParamView.get();
    }
    GateModel &model = m_engine.gateModel();
    // The codec works on the session's own parameter record and the view's controls. It must exist
    // before the write chain, which parameter read needs, and both must come before the phone
    // book.
    m_gateCodec = std::make_unique<GateParamCodec>(m_gateParams, model, views.gateParams->controls(), window);
    m_gateWrite = std::make_unique<GateWriteChain>(m_engine, *m_gateCodec, *views.gateParams);
    m_parameterRead = std::make_unique<ParameterRead>(m_engine, *m_gateCodec, *views.gateParams, *m_gateWrite);
    m_phoneBook = std::make_unique<PhoneBookTransfer>(m_engine, *views.phoneBook, *m_parameterRead, *m_gateWrite);
    // This is set only after the phone book exists, since parameter read is built before it.
    m_parameterRead->setWritesStoppedByLoad({m_gateWrite.get(), m_phoneBook.get()});
    m_sms = std::make_unique<SmsTransfer>(m_engine, *views.sms);
    m_events = std::make_unique<EventReadBack>(views.gateParams->controls(), m_engine);
    // The reply table comes last because it takes every subsystem.
    m_replies = std::make_unique<ReplyTable>(m_engine, *m_gateWrite, *m_parameterRead, *m_phoneBook, *m_sms,
                                             *m_events);
    m_engine.setReplyHandler(m_replies.get());
    // Only the write chain, phone book and SMS transfer are registered as operations; parameter
    // read and event read-back are not.
    m_engine.setOperations({m_gateWrite.get(), m_phoneBook.get(), m_sms.get()});
    connect(&m_engine, &AtEngine::portNumberChanged, this, &GateSession::portNumberChanged);
}

GateSession::~GateSession()
{
    // These are cleared while every subsystem still exists. Members are destroyed after this body
    // in reverse order, so the reply table goes first.
    m_engine.setReplyHandler(nullptr);
    m_engine.setOperations({});
}

void GateSession::setTexts(const LanguageTexts *texts)
{
    m_engine.setTexts(texts);
    m_gateCodec->setTexts(texts);
}

void GateSession::setInitialState()
{
    m_engine.setInitialState();
    m_gateWrite->abandon();
}
