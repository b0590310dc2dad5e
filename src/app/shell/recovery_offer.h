#pragma once
// At start-up: the copies that instances which have ended left behind are
// offered back, one question each, listing them all.

namespace kelp {

class TKelp22Form;

// Asks about every orphan copy; a copy the user restores becomes a modified
// document with its path, encoding, line ends and caret, and its copy this
// instance's; one the user discards is removed. Answers how many documents
// were restored.
int OfferRecovery(TKelp22Form& form);

}  // namespace kelp
