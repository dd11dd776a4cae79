#pragma once

namespace GameManager {

// When a unit's hit lands within its attack: the attack clips call the hit
// this many seconds after the attack starts, and the unit base stops the
// attack after kAttackStopShare of the cooldown. An attack cooldown whose
// stop comes before the hit never deals damage, so the data check refuses it.
inline constexpr float kAttackHitSeconds = 0.25f;
inline constexpr float kAttackStopShare = 0.9f;
// The shortest cooldown whose hit still lands, rounded up to hundredths.
inline constexpr float kMinAttackCooldown = 0.28f;
static_assert(kMinAttackCooldown * kAttackStopShare > kAttackHitSeconds);

}  // namespace GameManager
