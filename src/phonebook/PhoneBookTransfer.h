#pragma once

#include "engine/Operation.h"

#include <QByteArray>

class ParameterRead;
class PhoneBookView;

// The phone book's side of the SIM: the write of the user area, one
// position per "OK" (`PhoneBookWrite`), and the rows that come back from a
// read, PARAM rows going to the parameter record.
class PhoneBookTransfer : public Operation
{
public:
    // "ERROR" replies to one position that are answered by writing it
    // again; the next one stops the write.
    static constexpr int MaxRefusals = 3;

    PhoneBookTransfer(EngineContext &engine, PhoneBookView &view, ParameterRead &parameters);

    bool writing() const { return m_writing; }
    bool replaceList() const { return m_replaceList; }
    void setReplaceList(bool replace) { m_replaceList = replace; }

    bool running() const override { return m_writing; }
    QString description() const override { return QStringLiteral("writing the phone book"); }
    void abandon() override;

    // Starts the write at position 0; the running "OK" writes position 1.
    void beginWriting();
    // One position on "OK" while `writing()`.
    void writeStep();
    // "ERROR" while writing: the same position is written again, a few times.
    void refused();
    // A "+CPBR" row while a read runs.
    void row(const QByteArray &line);

private:
    void giveUp(int position);

    PhoneBookView &m_view;
    ParameterRead &m_parameters;
    bool m_writing = false;
    bool m_replaceList = false;
    int m_refusedPosition = -1;
    int m_refusals = 0;
};
