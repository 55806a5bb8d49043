// The confirmation box " QSO toevoegen ", the second duplicate check and the storing of the QSO.
#pragma once

#include <string>

#include "qsoentry/state.h"

namespace qsoentry {

// What an answer to the box does. Only keys typed as Alt+F5 to Alt+F8 send a Morse text (other
// keys whose upper-cased code reads 76 to 79, Right and End among them, leave the box).
enum class BoxAnswer { SendText, SendEndText, MorseMessage, Redraw, Store, Refuse };
struct BoxAnswerAction {
    BoxAnswer answer = BoxAnswer::Refuse;
    int morseText = 0;  // MorseTexts element for SendText
};
BoxAnswerAction ConfirmAnswer(const std::string& key, const std::string& typed, bool cw);

Step ConfirmQso(EntryState& s);

}  // namespace qsoentry
