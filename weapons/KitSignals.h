#pragma once
// Signals the weapon reads from the first-person kit that the kit does not offer yet: the
// walker's height modifier (melee reach grows with it) and the vitals' back-stab chance. Each
// reads the kit's own field of that name as soon as the kit has one, and until then reports a
// standing player with no back-stab chance.
namespace rl::kitSignals {

template <class Walker> float heightModifier(const Walker* walker) {
    if constexpr (requires { float(walker->heightModifier); })
        return walker ? walker->heightModifier : 1.0f;
    else
        return 1.0f;
}

template <class Vitals> bool backstabChance(const Vitals* vitals) {
    if constexpr (requires { bool(vitals->canBackstab); })
        return vitals && vitals->canBackstab;
    else
        return false;
}

} // namespace rl::kitSignals
