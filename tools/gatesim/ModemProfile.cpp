/*
 * Builds a ModemProfile from JSON: a model's built-in profile is read from Qt resources and laid
 * over the struct's defaults, and a user file is laid over the built-in profile of its model. A
 * Reader walks the top level and each section (module, network, simPhoneBook, sms, eventMonitors,
 * packetData), copying every present key into its field and recording only the first type or
 * unknown-key problem with its dotted path. Absent keys leave fields as they were, and an array
 * given in the file replaces the whole list or map. When reading ends, finish reports the Reader's
 * problem if there is one, else runs validate, which checks how the fields fit together, and
 * returns the profile only when both are clear.
 */
#include "ModemProfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Reads JSON values into profile fields and keeps the first problem found,
// with the path of the offending key ("simPhoneBook.entries[2].number").
class Reader {
public:
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // Only the first call records anything; later problems are dropped, so the message names the
    // earliest one in reading order.
    void fail(const QString &path, const QString &problem)
    {
        if (m_error.isEmpty())
            m_error = path + ": " + problem;
    }

    // Reports keys that the reader does not know, which are usually typos.
    void checkKeys(const QJsonObject &object, const QString &path, const QSet<QString> &known)
    {
        // Each unknown key calls fail, though only the first reaches the message; "description" is
        // accepted at every level, so a file can carry notes anywhere.
        for (const QString &key : object.keys()) {
            if (!known.contains(key) && key != "description")
                fail(join(path, key), "unknown key");
        }
    }

    // An absent key yields an empty object, so every read of that section finds nothing and leaves
    // the fields alone; a non-object is reported and is also read as empty.
    QJsonObject object(const QJsonObject &parent, const QString &path, const QString &key)
    {
        const QJsonValue value = parent.value(key);
        if (!value.isUndefined() && !value.isObject())
            fail(join(path, key), "must be an object");
        return value.toObject();
    }

    void read(const QJsonObject &o, const QString &path, const QString &key, int &target)
    {
        const QJsonValue value = o.value(key);
        if (value.isUndefined())
            return;
        // JSON numbers are doubles, so a value passes only when converting it to int gives back
        // the same number; 3.5 fails, while 3 and 0 pass.
        if (!value.isDouble() || value.toDouble() != double(value.toInt()))
            fail(join(path, key), "must be a whole number");
        else
            target = value.toInt();
    }

    void read(const QJsonObject &o, const QString &path, const QString &key, bool &target)
    {
        const QJsonValue value = o.value(key);
        if (value.isUndefined())
            return;
        if (!value.isBool())
            fail(join(path, key), "must be true or false");
        else
            target = value.toBool();
    }

    // Strings; numbers are taken as their decimal text.
    void read(const QJsonObject &o, const QString &path, const QString &key, QByteArray &target)
    {
        const QJsonValue value = o.value(key);
        if (value.isUndefined())
            return;
        if (value.isString())
            target = value.toString().toUtf8();
        else if (value.isDouble())
            target = QByteArray::number(value.toInteger());
        else
            fail(join(path, key), "must be a string");
    }

    void read(const QJsonObject &o, const QString &path, const QString &key, QString &target)
    {
        // Goes through the QByteArray overload so that strings and numbers are accepted alike;
        // starting from the current value keeps it when the key is absent.
        QByteArray text = target.toUtf8();
        read(o, path, key, text);
        target = QString::fromUtf8(text);
    }

    void read(const QJsonObject &o, const QString &path, const QString &key, QList<QByteArray> &target)
    {
        const QJsonValue value = o.value(key);
        if (value.isUndefined())
            return;
        if (!value.isArray()) {
            fail(join(path, key), "must be an array");
            return;
        }
        // A given array replaces the whole list rather than adding to it, so [] empties it. A bad
        // item is reported and skipped, and the other items are still taken.
        target.clear();
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QJsonValue item = array.at(i);
            if (item.isString())
                target.append(item.toString().toUtf8());
            else if (item.isDouble())
                target.append(QByteArray::number(item.toInteger()));
            else
                fail(QString("%1[%2]").arg(join(path, key)).arg(i), "must be a string");
        }
    }

    // Calls `each` for every object of an array; returns false if absent.
    template<typename Each>
    bool forEachObject(const QJsonObject &o, const QString &path, const QString &key, Each each)
    {
        const QJsonValue value = o.value(key);
        if (value.isUndefined())
            return false;
        if (!value.isArray()) {
            fail(join(path, key), "must be an array");
            // A non-array still counts as given, so the caller replaces its field; the recorded
            // failure makes finish reject the profile in any case.
            return true;
        }
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            // For example, the third item of "entries" under "simPhoneBook" gets the path
            // "simPhoneBook.entries[2]".
            const QString itemPath = QString("%1[%2]").arg(join(path, key)).arg(i);
            if (!array.at(i).isObject())
                fail(itemPath, "must be an object");
            else
                each(array.at(i).toObject(), itemPath);
        }
        return true;
    }

    static QString join(const QString &path, const QString &key)
    {
        // Top-level keys have an empty path, so they appear without a leading dot: join("",
        // "model") is "model".
        return path.isEmpty() ? key : path + "." + key;
    }

private:
    QString m_error;
};

// Each section reader takes the same steps: fetch the section object, report unknown keys, then
// read each known key into its field.
void readModule(Reader &r, const QJsonObject &root, ModemProfile &p)
{
    const QString path = "module";
    const QJsonObject o = r.object(root, "", path);
    r.checkKeys(o, path, {"manufacturer", "model", "firmware", "imei"});
    r.read(o, path, "manufacturer", p.manufacturer);
    // The module's "model" is the module name; the top-level "model" is the gate digit.
    r.read(o, path, "model", p.moduleModel);
    r.read(o, path, "firmware", p.firmware);
    r.read(o, path, "imei", p.imei);
}

void readNetwork(Reader &r, const QJsonObject &root, ModemProfile &p)
{
    const QString path = "network";
    const QJsonObject o = r.object(root, "", path);
    r.checkKeys(o, path, {"operator", "signal", "smsCentre", "imsi"});
    r.read(o, path, "operator", p.operatorName);
    r.read(o, path, "signal", p.signal);
    r.read(o, path, "smsCentre", p.smsCentre);
    r.read(o, path, "imsi", p.imsi);
}

void readPhoneBook(Reader &r, const QJsonObject &root, ModemProfile &p)
{
    const QString path = "simPhoneBook";
    const QJsonObject o = r.object(root, "", path);
    r.checkKeys(o, path, {"size", "numberLength", "textLength", "numberQuoting", "wildcard", "params", "entries"});
    r.read(o, path, "size", p.simSize);
    r.read(o, path, "numberLength", p.numberLength);
    r.read(o, path, "textLength", p.textLength);
    r.read(o, path, "numberQuoting", p.numberQuoting);
    r.read(o, path, "wildcard", p.wildcard);
    r.read(o, path, "params", p.params);

    // Rows collect into a fresh map that replaces the profile's only when "entries" is given, so a
    // file without it keeps the built-in rows.
    QMap<int, PhoneBookEntry> entries;
    const bool given = r.forEachObject(o, path, "entries", [&](const QJsonObject &e, const QString &at) {
        r.checkKeys(e, at, {"index", "number", "type", "text"});
        // An entry without "index" gets position 0, which validate rejects as lying outside 1 to
        // the user area.
        int index = 0;
        PhoneBookEntry entry;
        r.read(e, at, "index", index);
        r.read(e, at, "number", entry.number);
        r.read(e, at, "text", entry.text);
        // The type is first derived from the number, so "type" is needed only to override it; this
        // is why the number is read before this line.
        entry.type = PhoneBookEntry::typeOf(entry.number);
        r.read(e, at, "type", entry.type);
        // A repeated position is reported, and the later entry replaces the earlier one in the
        // map.
        if (entries.contains(index))
            r.fail(at, QString("position %1 given twice").arg(index));
        entries.insert(index, entry);
    });
    if (given)
        p.entries = entries;
}

void readSms(Reader &r, const QJsonObject &root, ModemProfile &p)
{
    const QString path = "sms";
    const QJsonObject o = r.object(root, "", path);
    r.checkKeys(o, path, {"capacity", "textMode", "messages"});
    r.read(o, path, "capacity", p.smsCapacity);
    r.read(o, path, "textMode", p.smsTextMode);

    QMap<int, SmsMessage> messages;
    const bool given = r.forEachObject(o, path, "messages", [&](const QJsonObject &m, const QString &at) {
        r.checkKeys(m, at, {"index", "status", "number", "text", "timestamp"});
        // A message without "index" takes the one after the highest so far: after indexes 3 and 7
        // it gets 8, and a first message without one gets 1.
        int index = messages.isEmpty() ? 1 : messages.lastKey() + 1;
        SmsMessage message;
        r.read(m, at, "index", index);
        r.read(m, at, "status", message.status);
        r.read(m, at, "number", message.number);
        r.read(m, at, "text", message.text);
        r.read(m, at, "timestamp", message.timestamp);
        if (!SmsMessage::isValidStatus(message.status))
            r.fail(at + ".status", "must be REC UNREAD, REC READ, STO UNSENT or STO SENT");
        if (messages.contains(index))
            r.fail(at, QString("index %1 given twice").arg(index));
        messages.insert(index, message);
    });
    if (given)
        p.messages = messages;
}

void readEventMonitors(Reader &r, const QJsonObject &root, ModemProfile &p)
{
    const QString path = "eventMonitors";
    const QJsonObject o = r.object(root, "", path);
    r.checkKeys(o, path, {"supported", "enabled", "monitors"});
    r.read(o, path, "supported", p.eventsSupported);
    r.read(o, path, "enabled", p.eventsEnabled);

    QList<EventMonitor> monitors;
    const bool given = r.forEachObject(o, path, "monitors", [&](const QJsonObject &m, const QString &at) {
        r.checkKeys(m, at, {"label", "enabled", "command", "params"});
        EventMonitor monitor;
        r.read(m, at, "label", monitor.label);
        r.read(m, at, "enabled", monitor.enabled);
        r.read(m, at, "command", monitor.command);
        r.read(m, at, "params", monitor.params);
        if (monitor.label.isEmpty())
            r.fail(at + ".label", "must not be empty");
        // Labels are compared without case, so "Door" and "DOOR" clash; each earlier match calls
        // fail, but only the first message is kept.
        for (const EventMonitor &other : std::as_const(monitors)) {
            if (other.label.toUpper() == monitor.label.toUpper())
                r.fail(at + ".label", "given twice");
        }
        monitors.append(monitor);
    });
    if (given)
        p.monitors = monitors;
}

void readPacketData(Reader &r, const QJsonObject &root, ModemProfile &p)
{
    const QString path = "packetData";
    const QJsonObject o = r.object(root, "", path);
    r.checkKeys(o, path, {"contexts"});
    QList<PdpContext> contexts;
    const bool given = r.forEachObject(o, path, "contexts", [&](const QJsonObject &c, const QString &at) {
        r.checkKeys(c, at, {"cid", "type", "apn"});
        PdpContext context;
        r.read(c, at, "cid", context.cid);
        r.read(c, at, "type", context.type);
        r.read(c, at, "apn", context.apn);
        // PdpContext starts cid at 1, so a context without "cid" is taken as cid 1. Repeated cids
        // are not checked here; ModemState keys contexts by cid, so the later one wins there.
        if (context.cid < 1)
            r.fail(at + ".cid", "must be 1 or more");
        contexts.append(context);
    });
    if (given)
        p.contexts = contexts;
}

// Lays the fields of `root` over `profile`.
void apply(Reader &r, const QJsonObject &root, ModemProfile &profile)
{
    // The top-level keys are read before the sections; since every key has its own field, the
    // order decides only which error message is kept.
    r.checkKeys(root, "", {"name", "model", "module", "echo", "baudRate", "latencyMs", "whenBusy", "startupLines",
                           "network", "adc", "simPhoneBook", "sms", "eventMonitors", "packetData"});
    r.read(root, "", "name", profile.name);
    r.read(root, "", "model", profile.model);
    r.read(root, "", "echo", profile.echo);
    r.read(root, "", "baudRate", profile.baudRate);
    r.read(root, "", "latencyMs", profile.latencyMs);
    r.read(root, "", "whenBusy", profile.whenBusy);
    r.read(root, "", "startupLines", profile.startupLines);
    r.read(root, "", "adc", profile.adc);
    readModule(r, root, profile);
    readNetwork(r, root, profile);
    readPhoneBook(r, root, profile);
    readSms(r, root, profile);
    readEventMonitors(r, root, profile);
    readPacketData(r, root, profile);
}

// Checks what the single fields cannot show: the fit of the parts together.
QString validate(const ModemProfile &p)
{
    // Returns the first mismatch as text and an empty string when everything fits; finish treats
    // any non-empty result as failure.
    if (!ModemProfile::models().contains(p.model))
        return QString("model: %1 is not a gate model (3, 6, 7, 8 or 9)").arg(p.model);
    if (!QList<int>{300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}.contains(p.baudRate))
        return "baudRate: must be one of 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200";
    if (p.latencyMs < 0)
        return "latencyMs: must be 0 or more";
    if (p.whenBusy != "queue" && p.whenBusy != "error" && p.whenBusy != "drop")
        return "whenBusy: must be \"queue\", \"error\" or \"drop\"";
    // 99 is the "not known" level of +CSQ; every other level must lie on the 0 to 31 scale.
    if (p.signal != 99 && (p.signal < 0 || p.signal > 31))
        return "network.signal: must be 0 to 31, or 99";
    if (p.simSize < 1 || p.numberLength < 1 || p.textLength < 1)
        return "simPhoneBook: size, numberLength and textLength must be 1 or more";
    // Each PARAM takes one position counted down from the top of the SIM, so more of them than
    // there are positions could not be placed.
    if (p.params.size() > p.simSize)
        return "simPhoneBook.params: more entries than the SIM has positions";
    // '0' + model gives the digit character: for model 8 it is '8', so a PARAM1 such as "812"
    // passes.
    if (!p.params.isEmpty() && !p.params.first().startsWith(char('0' + p.model)))
        return QString("simPhoneBook.params[0]: PARAM1 must begin with the model digit %1").arg(p.model);
    for (qsizetype i = 0; i < p.params.size(); ++i) {
        if (p.params.at(i).size() > p.numberLength)
            return QString("simPhoneBook.params[%1]: longer than numberLength").arg(i);
    }
    if (!p.numberQuoting.isEmpty() && p.numberQuoting != "quoted" && p.numberQuoting != "unquoted")
        return "simPhoneBook.numberQuoting: must be \"quoted\" or \"unquoted\"";
    if (!p.wildcard.isEmpty() && p.wildcard != "*" && p.wildcard != "@")
        return "simPhoneBook.wildcard: must be \"*\" or \"@\"";
    // The SIM holds only the wildcard its module writes.
    const char foreignWildcard = p.simWildcard() == '@' ? '*' : '@';
    // With simWildcard '@' the foreign wildcard is '*', and the reverse; the PARAMs are checked
    // here and the ordinary entries below.
    for (qsizetype i = 0; i < p.params.size(); ++i) {
        if (p.params.at(i).contains(foreignWildcard))
            return QString("simPhoneBook.params[%1]: holds \"%2\", but this SIM stores \"%3\"")
                .arg(i).arg(foreignWildcard).arg(p.simWildcard());
    }
    // PARAMs fill the top positions, so entries must sit below them: with simSize 250 and 3
    // params, PARAM1 to PARAM3 take 250, 249 and 248, and entries may use 1 to 247.
    const int userArea = p.simSize - int(p.params.size());
    for (auto it = p.entries.constBegin(); it != p.entries.constEnd(); ++it) {
        const QString at = QString("simPhoneBook.entries, position %1").arg(it.key());
        if (it.key() < 1 || it.key() > userArea)
            return at + QString(": must be 1 to %1 (the positions below the PARAM entries)").arg(userArea);
        if (it->number.size() > p.numberLength)
            return at + ": number longer than numberLength";
        if (it->number.contains(foreignWildcard))
            return at + QString(": number holds \"%1\", but this SIM stores \"%2\"").arg(foreignWildcard).arg(p.simWildcard());
        if (it->text.size() > p.textLength)
            return at + ": text longer than textLength";
    }
    if (p.smsCapacity < 1)
        return "sms.capacity: must be 1 or more";
    // Each stored message needs a slot from 1 to capacity; with capacity 30, index 31 fails.
    for (auto it = p.messages.constBegin(); it != p.messages.constEnd(); ++it) {
        if (it.key() < 1 || it.key() > p.smsCapacity)
            return QString("sms.messages: index %1 is outside 1 to capacity").arg(it.key());
    }
    return {};
}

std::optional<ModemProfile> finish(const Reader &r, ModemProfile profile, QString *error)
{
    // Reading problems come first: validate runs only on a profile that was read without error.
    QString problem = r.failed() ? r.error() : validate(profile);
    if (!problem.isEmpty()) {
        // error may be null when the caller wants only the result.
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return profile;
}

std::optional<QJsonObject> parseObject(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QString("JSON error at offset %1: %2").arg(parseError.offset).arg(parseError.errorString());
        return std::nullopt;
    }
    // Valid JSON that is an array or a plain value is also rejected, because every reader works on
    // named keys.
    if (!document.isObject()) {
        if (error)
            *error = "the profile must be a JSON object";
        return std::nullopt;
    }
    return document.object();
}

} // namespace

std::optional<ModemProfile> ModemProfile::builtin(int model, QString *error)
{
    // Built-in profiles are Qt resources named after the model digit; for model 7 this is
    // model7.json.
    QFile file(QString(":/gatesim/profiles/model%1.json").arg(model));
    // An unknown model digit and a missing resource give the same message.
    if (!models().contains(model) || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QString("no built-in profile for model %1").arg(model);
        return std::nullopt;
    }
    const std::optional<QJsonObject> root = parseObject(file.readAll(), error);
    if (!root)
        return std::nullopt;
    Reader reader;
    ModemProfile profile;
    // The built-in file is laid over the struct's defaults, so it too needs to give only what
    // differs from them.
    apply(reader, *root, profile);
    return finish(reader, profile, error);
}

std::optional<ModemProfile> ModemProfile::fromJson(const QByteArray &json, QString *error)
{
    const std::optional<QJsonObject> root = parseObject(json, error);
    if (!root)
        return std::nullopt;

    // The base model is chosen before the file is applied: its "model" key if present, otherwise
    // the first digit of PARAM1, otherwise 8. For example, a file with params ["7123"] and no
    // "model" starts from the model 7 profile.
    int model = 8;
    const QJsonArray params = root->value("simPhoneBook").toObject().value("params").toArray();
    const QString firstParam = params.isEmpty() ? QString() : params.first().toString();
    if (root->contains("model"))
        model = root->value("model").toInt();
    else if (!firstParam.isEmpty() && firstParam.at(0).isDigit())
        model = firstParam.at(0).digitValue();

    // If the base model has no built-in profile, the whole load fails with that message.
    std::optional<ModemProfile> profile = builtin(model, error);
    if (!profile)
        return std::nullopt;
    Reader reader;
    // The file's fields override the built-in ones, and its own "model" is read again here, so
    // validate checks the digit the file gives.
    apply(reader, *root, *profile);
    return finish(reader, *profile, error);
}

std::optional<ModemProfile> ModemProfile::fromFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + ": " + file.errorString();
        return std::nullopt;
    }
    std::optional<ModemProfile> profile = fromJson(file.readAll(), error);
    // Parse and validation messages get the path as a prefix, so they name the file.
    if (!profile && error)
        *error = path + ": " + *error;
    return profile;
}

bool ModemProfile::quotesNumbers() const
{
    // An explicit setting wins; otherwise only model 7 quotes numbers.
    if (!numberQuoting.isEmpty())
        return numberQuoting == "quoted";
    return model == 7;
}

char ModemProfile::simWildcard() const
{
    // An explicit wildcard wins. Otherwise a model 8 whose PARAM1 third character is above '4'
    // gets '@', so "815" gives '@' and "813" gives '*'. Every other case gets '*', including an
    // absent or short PARAM1, for which value(0) yields an empty array.
    if (!wildcard.isEmpty())
        return wildcard.at(0);
    const QByteArray param1 = params.value(0);
    return model == 8 && param1.size() >= 3 && param1.at(2) > '4' ? '@' : '*';
}
