#include "gateparams/GateWriteChain.h"

#include "engine/EngineContext.h"
#include "engine/EngineState.h"

void GateWriteChain::abandon()
{
    m_paramWrite = false;
    m_phoneBookAfterParams = false;
}

void GateWriteChain::begin(bool phoneBookAfter)
{
    resetRetries();
    m_paramWrite = true;
    m_phoneBookAfterParams = phoneBookAfter;
    m_engine.state().stepCounter = 0;
}

GateWriteChain::Step GateWriteChain::okStep()
{
    // The steps come with the gate parameter transfer; until then the chain
    // ends at its first step.
    m_paramWrite = false;
    if (m_phoneBookAfterParams) {
        m_phoneBookAfterParams = false;
        m_engine.state().stepCounter = 0;
        return Step::PhoneBookNext;
    }
    m_engine.state().idle = true;
    return Step::Finished;
}
