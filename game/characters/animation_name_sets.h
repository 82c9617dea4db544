/*
 * Each class adds std::string members with a default text, and a Fields template that hands a
 * visitor those members, each under its own member name, after the base's fields. The member name
 * is thus the key and the member the value: a visitor that assigns through a reference replaces
 * the default, and one that reads sees what the object holds now. The classes derive from
 * Animations side by side, not from one another, so a change to one set reaches no other. Nothing
 * here checks the texts or compares them.
 */
#pragma once
// The animation-name sets of seven kinds of enemy and townsfolk: each kind plays exactly like
// Animations and adds only text fields naming its animations, with these defaults. Nothing in
// the game reads them (the states find animations by tag); scenes may set them.
#include <string>

#include "game/characters/animations.h"

namespace tavlin {

// A text such as SPANIE_01 names one animation, and a text of the form A_TO_B names the change
// between two: idleToSpanieAnimationName, "IDLE_STAND_01_TO_SPANIE_01", joins the defaults of
// idleAnimationName and spanieAnimationName. The joined texts are literals of their own, so giving
// spanieAnimationName a new value leaves idleToSpanieAnimationName and spanieToIdleAnimationName
// as they were.
class EnemyAnimation : public Animations {
public:
    // The texts live in each object, not in a shared table: setting this one on one enemy leaves
    // the others at BLOKOWANIE_01.
    std::string blokowanieAnimationName = "BLOKOWANIE_01";
    std::string blokowanieToIdleAnimationName = "BLOKOWANIE_01_TO_IDLE_STAND_01";
    std::string blokowanieToLapowkaAnimationName = "BLOKOWANIE_01_TO_LAPOWKA_01";
    // The first idle has no digit in its member name but 01 in its text; idle2 goes with
    // IDLE_STAND_02 and idle3 with IDLE_STAND_03. The idleTo fields below start from
    // IDLE_STAND_01, and none starts from 02 or 03.
    std::string idleAnimationName = "IDLE_STAND_01";
    std::string idle2AnimationName = "IDLE_STAND_02";
    std::string idle3AnimationName = "IDLE_STAND_03";
    std::string idleToBlokowanieAnimationName = "IDLE_STAND_01_TO_BLOKOWANIE_01";
    // Marsz without a further word leads to MARSZ_PATROL_01 here, the default of
    // marszAnimationName. The change to MARSZ_TROPI_01 is the next field.
    std::string idleToMarszAnimationName = "IDLE_STAND_01_TO_MARSZ_PATROL_01";
    std::string idleToMarszTropiAnimationName = "IDLE_STAND_01_TO_MARSZ_TROPI_01";
    std::string idleToMierzenieAnimationName = "IDLE_STAND_01_TO_MIERZENIE_01";
    std::string idleToOslepienieAnimationName = "IDLE_STAND_01_TO_OSLEPIENIE_01";
    std::string idleToSpadanieAnimationName = "IDLE_STAND_01_TO_SPADANIE_01";
    std::string idleToSpanieAnimationName = "IDLE_STAND_01_TO_SPANIE_01";
    std::string idleToSzukanieAnimationName = "IDLE_STAND_01_TO_SZUKANIE_01";
    // This text leaves IDLE_STAND_01 and comes back to it, so one name covers both ways. The class
    // has no field for ZASKOCZENIE alone or for a return from it.
    std::string idleToZaskoczenieAnimationName = "IDLE_STAND_01_TO_ZASKOCZENIE_TO_IDLE_STAND_01";
    std::string lapowkaAnimationName = "LAPOWKA_01";
    std::string lapowkaToBlokowanieAnimationName = "LAPOWKA_01_TO_BLOKOWANIE_01";
    std::string lapowkaToIdleAnimationName = "LAPOWKA_01_TO_IDLE_01";
    // The fields that leave this march are called marszPatrolTo..., so a search for "marszTo"
    // finds none of them. They start from MARSZ_PATROL_01; MARSZ_PATROL_02 has no change of its
    // own.
    std::string marszAnimationName = "MARSZ_PATROL_01";
    std::string marsz2AnimationName = "MARSZ_PATROL_02";
    std::string marszPatrolToIdleAnimationName = "MARSZ_PATROL_01_TO_IDLE_STAND_01";
    std::string marszPatrolToMierzenieAnimationName = "MARSZ_PATROL_01_TO_MIERZENIE_01";
    std::string marszPatrolToOslepienieAnimationName = "MARSZ_PATROL_01_TO_OSLEPIENIE_01";
    std::string marszPatrolToSpadanieAnimationName = "MARSZ_PATROL_01_TO_SPADANIE_01";
    std::string marszPatrolToSzukanieAnimationName = "MARSZ_PATROL_01_TO_SZUKANIE_01";
    // The MARSZ_TROPI fields mirror the patrol ones: both marches have a change to idle,
    // mierzenie, oslepienie, spadanie and szukanie. A new target that both should reach needs a
    // member in each group and a line in Fields for each member.
    std::string marszTropiAnimationName = "MARSZ_TROPI_01";
    std::string marszTropi2AnimationName = "MARSZ_TROPI_02";
    std::string marszTropiToIdleAnimationName = "MARSZ_TROPI_01_TO_IDLE_STAND_01";
    std::string marszTropiToMierzenieAnimationName = "MARSZ_TROPI_01_TO_MIERZENIE_01";
    std::string marszTropiToOslepienieAnimationName = "MARSZ_TROPI_01_TO_OSLEPIENIE_01";
    std::string marszTropiToSpadanieAnimationName = "MARSZ_TROPI_01_TO_SPADANIE_01";
    std::string marszTropiToSzukanieAnimationName = "MARSZ_TROPI_01_TO_SZUKANIE_01";
    // The number in the text goes with the direction: PRZOD is 01, GORA 02 and DOL 03. The
    // ToMierzenie fields at the end of the list repeat these values, so
    // szukanieDolToMierzenieAnimationName ends in MIERZENIE_03_DOL, the default of
    // mierzenieDolAnimationName.
    std::string mierzeniePrzodAnimationName = "MIERZENIE_01_PRZOD";
    std::string mierzenieGoraAnimationName = "MIERZENIE_02_GORA";
    std::string mierzenieDolAnimationName = "MIERZENIE_03_DOL";
    std::string oslepienieAnimationName = "OSLEPIENIE_01";
    std::string oslepienieToSzukanieAnimationName = "OSLEPIENIE_01_TO_SZUKANIE_01";
    std::string spadanieAnimationName = "SPADANIE_01";
    std::string spanieAnimationName = "SPANIE_01";
    std::string spanieToIdleAnimationName = "SPANIE_01_TO_IDLE_STAND_01";
    std::string spanieToIdle2AnimationName = "SPANIE_01_TO_IDLE_STAND_02";
    // Where idleToMarszAnimationName ends in MARSZ_PATROL_01, this text ends in MARSZ_TROPI_01. Go
    // by the text for the target of a change; the member name does not settle it.
    std::string spanieToMarszAnimationName = "SPANIE_01_TO_MARSZ_TROPI_01";
    std::string szukanieToIdleAnimationName = "SZUKANIE_01_TO_IDLE_STAND_01";
    std::string szukanieToMarszTropiAnimationName = "SZUKANIE_01_TO_MARSZ_TROPIENIE_01";
    // From here the directions come in pairs: the SZUKANIE text of a direction, then the change
    // into the MIERZENIE text of the same direction. SZUKANIE_GORA_01, for instance, leads to
    // MIERZENIE_02_GORA. The changes to idle and to the march belong to SZUKANIE_01, which has no
    // direction.
    std::string szukanieDolAnimationName = "SZUKANIE_DOL_01";
    std::string szukanieDolToMierzenieAnimationName = "SZUKANIE_DOL_01_TO_MIERZENIE_03_DOL";
    std::string szukanieGoraAnimationName = "SZUKANIE_GORA_01";
    std::string szukanieGoraToMierzenieAnimationName = "SZUKANIE_GORA_01_TO_MIERZENIE_02_GORA";
    std::string szukaniePrzodAnimationName = "SZUKANIE_PRZOD_01";
    std::string szukaniePrzodToMierzenieAnimationName = "SZUKANIE_PRZOD_01_TO_MIERZENIE_01_PRZOD";

    // A member template cannot be virtual, so the static type picks which Fields runs: called
    // through a reference to Animations, it would visit the base's fields and none of those below.
    template <class V> void Fields(V& v) {
        // The qualified name is needed: this Fields hides the base's, and a plain Fields(v) would
        // call itself without end. Coming first, it also puts the base's fields ahead of these for
        // a visitor that depends on order.
        Animations::Fields(v);
        // When a member is renamed, both halves of its call have to follow, and values stored
        // under the old key will no longer match the new one. The compiler does not check that the
        // key equals the member's name, nor that a member has a line here; one left out is simply
        // not seen by visitors.
        v("blokowanieAnimationName", blokowanieAnimationName);
        v("blokowanieToIdleAnimationName", blokowanieToIdleAnimationName);
        v("blokowanieToLapowkaAnimationName", blokowanieToLapowkaAnimationName);
        v("idleAnimationName", idleAnimationName);
        v("idle2AnimationName", idle2AnimationName);
        v("idle3AnimationName", idle3AnimationName);
        v("idleToBlokowanieAnimationName", idleToBlokowanieAnimationName);
        v("idleToMarszAnimationName", idleToMarszAnimationName);
        v("idleToMarszTropiAnimationName", idleToMarszTropiAnimationName);
        v("idleToMierzenieAnimationName", idleToMierzenieAnimationName);
        v("idleToOslepienieAnimationName", idleToOslepienieAnimationName);
        v("idleToSpadanieAnimationName", idleToSpadanieAnimationName);
        v("idleToSpanieAnimationName", idleToSpanieAnimationName);
        v("idleToSzukanieAnimationName", idleToSzukanieAnimationName);
        v("idleToZaskoczenieAnimationName", idleToZaskoczenieAnimationName);
        v("lapowkaAnimationName", lapowkaAnimationName);
        v("lapowkaToBlokowanieAnimationName", lapowkaToBlokowanieAnimationName);
        v("lapowkaToIdleAnimationName", lapowkaToIdleAnimationName);
        v("marszAnimationName", marszAnimationName);
        v("marsz2AnimationName", marsz2AnimationName);
        v("marszPatrolToIdleAnimationName", marszPatrolToIdleAnimationName);
        v("marszPatrolToMierzenieAnimationName", marszPatrolToMierzenieAnimationName);
        v("marszPatrolToOslepienieAnimationName", marszPatrolToOslepienieAnimationName);
        v("marszPatrolToSpadanieAnimationName", marszPatrolToSpadanieAnimationName);
        v("marszPatrolToSzukanieAnimationName", marszPatrolToSzukanieAnimationName);
        v("marszTropiAnimationName", marszTropiAnimationName);
        v("marszTropi2AnimationName", marszTropi2AnimationName);
        v("marszTropiToIdleAnimationName", marszTropiToIdleAnimationName);
        v("marszTropiToMierzenieAnimationName", marszTropiToMierzenieAnimationName);
        v("marszTropiToOslepienieAnimationName", marszTropiToOslepienieAnimationName);
        v("marszTropiToSpadanieAnimationName", marszTropiToSpadanieAnimationName);
        v("marszTropiToSzukanieAnimationName", marszTropiToSzukanieAnimationName);
        v("mierzeniePrzodAnimationName", mierzeniePrzodAnimationName);
        v("mierzenieGoraAnimationName", mierzenieGoraAnimationName);
        v("mierzenieDolAnimationName", mierzenieDolAnimationName);
        v("oslepienieAnimationName", oslepienieAnimationName);
        v("oslepienieToSzukanieAnimationName", oslepienieToSzukanieAnimationName);
        v("spadanieAnimationName", spadanieAnimationName);
        v("spanieAnimationName", spanieAnimationName);
        v("spanieToIdleAnimationName", spanieToIdleAnimationName);
        v("spanieToIdle2AnimationName", spanieToIdle2AnimationName);
        v("spanieToMarszAnimationName", spanieToMarszAnimationName);
        v("szukanieToIdleAnimationName", szukanieToIdleAnimationName);
        v("szukanieToMarszTropiAnimationName", szukanieToMarszTropiAnimationName);
        v("szukanieDolAnimationName", szukanieDolAnimationName);
        v("szukanieDolToMierzenieAnimationName", szukanieDolToMierzenieAnimationName);
        v("szukanieGoraAnimationName", szukanieGoraAnimationName);
        v("szukanieGoraToMierzenieAnimationName", szukanieGoraToMierzenieAnimationName);
        v("szukaniePrzodAnimationName", szukaniePrzodAnimationName);
        v("szukaniePrzodToMierzenieAnimationName", szukaniePrzodToMierzenieAnimationName);
    }
};

// Many texts match those of EnemyAnimation under other member names: BLOKOWANIE_01 is
// blockAnimationName here and blokowanieAnimationName there, LAPOWKA_01 is bribeAnimationName here
// and lapowkaAnimationName there. Of the keys the two classes add, just idleAnimationName,
// idle2AnimationName and idle3AnimationName agree, so values stored by key for one type do not
// carry over to the other beyond these and the base's.
class PolicemanAnimations : public Animations {
public:
    // The BIEG texts have no counterpart in EnemyAnimation. Run is entered from idle, search and
    // tired, and left for idle, looking, falling and search.
    std::string runAnimationName = "BIEG_01";
    std::string runToIdleAnimationName = "BIEG_01_TO_IDLE_STAND_01";
    std::string runToLookingAnimationName = "BIEG_01_TO_ROZGLADANIE_01";
    std::string runToFallingAnimationName = "BIEG_01_TO_SPADANIE_01";
    std::string runToSearchAnimationName = "BIEG_01_TO_SZUKANIE_01";
    std::string blockAnimationName = "BLOKOWANIE_01";
    std::string blockToIdleAnimationName = "BLOKOWANIE_01_TO_IDLE_STAND_01";
    std::string blockToBribeAnimationName = "BLOKOWANIE_01_TO_LAPOWKA_01";
    std::string idleAnimationName = "IDLE_STAND_01";
    std::string idle2AnimationName = "IDLE_STAND_02";
    std::string idle3AnimationName = "IDLE_STAND_03";
    std::string idleToRunAnimationName = "IDLE_STAND_01_TO_BIEG_01";
    std::string idleToBlockAnimationName = "IDLE_STAND_01_TO_BLOKOWANIE_01";
    std::string idleToBlindAnimationName = "IDLE_STAND_01_TO_OSLEPIENIE_01";
    std::string idleToPatrolAnimationName = "IDLE_STAND_01_TO_PATROL_01";
    std::string idleToFallingAnimationName = "IDLE_STAND_01_TO_SPADANIE_01";
    std::string idleToSleepingAnimationName = "IDLE_STAND_01_TO_SPANIE_01";
    std::string idleToSearchAnimationName = "IDLE_STAND_01_TO_SZUKANIE_01";
    // This text goes out from IDLE_STAND_01 and back to it, while the alarmed fields of patrol and
    // blind end in ZDZIWIENIE_01. No field names an alarmed animation on its own.
    std::string idleToAlarmedAnimationName = "IDLE_STAND_01_TO_ZASKOCZENIE_TO_IDLE_STAND_01";
    std::string bribeAnimationName = "LAPOWKA_01";
    std::string bribeToBlockAnimationName = "LAPOWKA_01_TU_BLOKOWANIE_01";
    std::string bribeToIdleAnimationName = "LAPOWKA_01_TU_IDLE_01";
    // The patrol fields do not share one stem: this text and patrolToAlarmedAnimationName begin
    // with PATROL_01, the other patrolTo fields with MARSZ_PATROL_01. A search by prefix has to
    // try both.
    std::string patrolAnimationName = "PATROL_01_SZYBSZY";
    std::string patrolToAlarmedAnimationName = "PATROL_01_TO_ZDZIWIENIE_01";
    std::string patrolToBlindAnimationName = "MARSZ_PATROL_01_TO_OSLEPIENIE_01";
    std::string patrolToFallingAnimationName = "MARSZ_PATROL_01_TO_SPADANIE_01";
    std::string patrolToIdleAnimationName = "MARSZ_PATROL_01_TO_IDLE_STAND_01";
    std::string patrolToSearchAnimationName = "MARSZ_PATROL_01_TO_SZUKANIE_01";
    // Hunting is entered from sleep, through sleepingToHuntingAnimationName; no field of this
    // class names a change out of it.
    std::string huntingAnimationName = "MARSZ_TROPI_01_SZYBSZY";
    std::string blindAnimationName = "OSLEPIENIE_01";
    std::string blindToAlarmedAnimationName = "OSLEPIENIE_01_TO_ZDZIWIENIE_01";
    std::string fallingAnimationName = "SPADANIE_01";
    std::string sleepingAnimationName = "SPANIE_01";
    std::string sleeping2AnimationName = "SPANIE_02";
    std::string sleepingToIdleAnimationName = "SPANIE_01_TO_IDLE_STAND_01";
    // The 2 marks a second version of the same change: the text still leads to IDLE_STAND_01 and
    // adds VER_01. In EnemyAnimation the 2 of spanieToIdle2AnimationName picks the target instead,
    // IDLE_STAND_02.
    std::string sleepingToIdle2AnimationName = "SPANIE_01_TO_IDLE_STAND_01_VER_01";
    std::string sleepingToHuntingAnimationName = "SPANIE_01_TO_MARSZ_TROPI_01";
    std::string searchAnimationName = "SZUKANIE_01";
    std::string searchToRunAnimationName = "SZUKANIE_01_TO_BIEG";
    std::string searchToIdleAnimationName = "SZUKANIE_01_TO_IDLE_STAND_01";
    std::string searchLookAroundAnimationName = "SZUKANIE_01_TO_ROZGLADANIE_O1";
    std::string playerSpotedAnimationName = "ZAUWAZENIE_GRACZA_01";
    // No field leads into ZMECZENIE_01; the three below lead out of it, to BIEG_01, PATROL_01 and
    // SZUKANIE_01.
    std::string tiredAnimationName = "ZMECZENIE_01";
    std::string tiredToRunAnimationName = "ZMECZENIE_01_TO_BIEG_01";
    std::string tiredToPatrolAnimationName = "ZMECZENIE_01_TO_PATROL_01";
    std::string tiredToLookingAnimationName = "ZMECZENIE_01_TO_SZUKANIE_01";

    // The body is compiled anew for each visitor type, which must accept a string literal with a
    // std::string or the build fails where it is used. The base call and the lines after it share
    // the caller's one visitor, so whatever it gathers covers both.
    template <class V> void Fields(V& v) {
        Animations::Fields(v);
        v("runAnimationName", runAnimationName);
        v("runToIdleAnimationName", runToIdleAnimationName);
        v("runToLookingAnimationName", runToLookingAnimationName);
        v("runToFallingAnimationName", runToFallingAnimationName);
        v("runToSearchAnimationName", runToSearchAnimationName);
        v("blockAnimationName", blockAnimationName);
        v("blockToIdleAnimationName", blockToIdleAnimationName);
        v("blockToBribeAnimationName", blockToBribeAnimationName);
        v("idleAnimationName", idleAnimationName);
        v("idle2AnimationName", idle2AnimationName);
        v("idle3AnimationName", idle3AnimationName);
        v("idleToRunAnimationName", idleToRunAnimationName);
        v("idleToBlockAnimationName", idleToBlockAnimationName);
        v("idleToBlindAnimationName", idleToBlindAnimationName);
        v("idleToPatrolAnimationName", idleToPatrolAnimationName);
        v("idleToFallingAnimationName", idleToFallingAnimationName);
        v("idleToSleepingAnimationName", idleToSleepingAnimationName);
        v("idleToSearchAnimationName", idleToSearchAnimationName);
        v("idleToAlarmedAnimationName", idleToAlarmedAnimationName);
        v("bribeAnimationName", bribeAnimationName);
        v("bribeToBlockAnimationName", bribeToBlockAnimationName);
        v("bribeToIdleAnimationName", bribeToIdleAnimationName);
        v("patrolAnimationName", patrolAnimationName);
        v("patrolToAlarmedAnimationName", patrolToAlarmedAnimationName);
        v("patrolToBlindAnimationName", patrolToBlindAnimationName);
        v("patrolToFallingAnimationName", patrolToFallingAnimationName);
        v("patrolToIdleAnimationName", patrolToIdleAnimationName);
        v("patrolToSearchAnimationName", patrolToSearchAnimationName);
        v("huntingAnimationName", huntingAnimationName);
        v("blindAnimationName", blindAnimationName);
        v("blindToAlarmedAnimationName", blindToAlarmedAnimationName);
        v("fallingAnimationName", fallingAnimationName);
        v("sleepingAnimationName", sleepingAnimationName);
        v("sleeping2AnimationName", sleeping2AnimationName);
        v("sleepingToIdleAnimationName", sleepingToIdleAnimationName);
        v("sleepingToIdle2AnimationName", sleepingToIdle2AnimationName);
        v("sleepingToHuntingAnimationName", sleepingToHuntingAnimationName);
        v("searchAnimationName", searchAnimationName);
        v("searchToRunAnimationName", searchToRunAnimationName);
        v("searchToIdleAnimationName", searchToIdleAnimationName);
        v("searchLookAroundAnimationName", searchLookAroundAnimationName);
        v("playerSpotedAnimationName", playerSpotedAnimationName);
        v("tiredAnimationName", tiredAnimationName);
        v("tiredToRunAnimationName", tiredToRunAnimationName);
        v("tiredToPatrolAnimationName", tiredToPatrolAnimationName);
        v("tiredToLookingAnimationName", tiredToLookingAnimationName);
    }
};

// The resting text is IDLE_STAND here, without a number, while the other sets that add
// idleAnimationName give it IDLE_STAND_01. Code that handles several sets has to read the field
// instead of assuming the text.
class CivilManAnimations : public Animations {
public:
    std::string idleAnimationName = "IDLE_STAND";
    std::string idleToTalkAnimationName = "IDLE_STAND_01_TO_TALK_CHILD";
    std::string idleToBribeAnimationName = "IDLE_STAND_01_TO_LAPOWKA";
    std::string idleToTreatAnimationName = "IDLE_STAND_01_TO_PATIENT_TREATMENT";
    // Sad and walk have a change from idle but no field for the way back; talk, bribe and treat
    // have both directions.
    std::string idleToSadAnimationName = "IDLE_STAND_01_TO_SAD_VERY";
    std::string idleToWalkAnimationName = "IDLE_STAND_01_TO_WALK_NORMAL";
    std::string bribeAnimationName = "LAPOWKA";
    std::string bribeToIdleAnimationName = "LAPOWKA_TO_IDLE_STSAND";
    std::string treatAnimationName = "PATIENT_TREATMENT";
    std::string treatToIdleAnimationName = "PATIENT_TREATMENT_TO_IDLE_STAND";
    std::string chasedAnimationName = "RUN_CHASED";
    std::string sadAnimationName = "SAD_VEREY";
    std::string talkAnimationName = "TALK_CHILD_01";
    std::string talkToIdleAnimationName = "TALK_CHILD_01_TO_IDLE_STAND";
    // Of the three walks, WALK_NORMAL is the one that idleToWalkAnimationName leads to. The
    // captive and slow walks have no change in or out.
    std::string walkCapturedAnimationName = "WALK_CAPTIVE";
    std::string walkNormalAnimationName = "WALK_NORMAL";
    std::string walkSlowAnimationName = "WALK_SLOW";

    // Some keys occur in other sets with other defaults: bribeAnimationName is LAPOWKA here and
    // LAPOWKA_01 in PolicemanAnimations. A stored key therefore means something only together with
    // the type it was stored for.
    template <class V> void Fields(V& v) {
        Animations::Fields(v);
        v("idleAnimationName", idleAnimationName);
        v("idleToTalkAnimationName", idleToTalkAnimationName);
        v("idleToBribeAnimationName", idleToBribeAnimationName);
        v("idleToTreatAnimationName", idleToTreatAnimationName);
        v("idleToSadAnimationName", idleToSadAnimationName);
        v("idleToWalkAnimationName", idleToWalkAnimationName);
        v("bribeAnimationName", bribeAnimationName);
        v("bribeToIdleAnimationName", bribeToIdleAnimationName);
        v("treatAnimationName", treatAnimationName);
        v("treatToIdleAnimationName", treatToIdleAnimationName);
        v("chasedAnimationName", chasedAnimationName);
        v("sadAnimationName", sadAnimationName);
        v("talkAnimationName", talkAnimationName);
        v("talkToIdleAnimationName", talkToIdleAnimationName);
        v("walkCapturedAnimationName", walkCapturedAnimationName);
        v("walkNormalAnimationName", walkNormalAnimationName);
        v("walkSlowAnimationName", walkSlowAnimationName);
    }
};

// The glint members go with the BLIND texts: glintAnimationName is BLIND, and
// idleToGlintAnimationName ends in IDLE_BLIND. Searching for one of the two words alone misses the
// other half of the pair.
class WomanCivilAnimations : public Animations {
public:
    std::string glintToIdleAnimationName = "BLEND_TO__IDLE_STAND_01";
    std::string glintAnimationName = "BLIND";
    std::string blockAnimationName = "BLOCK";
    std::string blockToIdleAnimationName = "BLOCK_TU_IDLE_STAND_01";
    std::string idleAnimationName = "IDLE_STAND_01";
    std::string idle2AnimationName = "IDLE_STAND_02";
    std::string idle3AnimationName = "IDLE_STAND_03";
    // The second and third idles each have a change back to IDLE_STAND_01. No field names a change
    // from the first idle into either of them.
    std::string idle2ToIdleAnimationName = "IDLE_STAND_02_TO_IDLE_STAND_01";
    std::string idle3ToIdleAnimationName = "IDLE_STAND_03_TO_IDLE_STAND_01";
    std::string idleToGlintAnimationName = "IDLE_STAND_TO_IDLE_BLIND";
    std::string idleToBlockAnimationName = "IDLE_STAND_TO_IDLE_BLOCK";
    std::string listenAnimationName = "SLUCHANIE_ROZMOWY";

    // Fields is not const, so even a visitor that just reads needs an object it could modify.
    template <class V> void Fields(V& v) {
        Animations::Fields(v);
        v("glintToIdleAnimationName", glintToIdleAnimationName);
        v("glintAnimationName", glintAnimationName);
        v("blockAnimationName", blockAnimationName);
        v("blockToIdleAnimationName", blockToIdleAnimationName);
        v("idleAnimationName", idleAnimationName);
        v("idle2AnimationName", idle2AnimationName);
        v("idle3AnimationName", idle3AnimationName);
        v("idle2ToIdleAnimationName", idle2ToIdleAnimationName);
        v("idle3ToIdleAnimationName", idle3ToIdleAnimationName);
        v("idleToGlintAnimationName", idleToGlintAnimationName);
        v("idleToBlockAnimationName", idleToBlockAnimationName);
        v("listenAnimationName", listenAnimationName);
    }
};

// Idle and idle2 have a change in each direction, and so have idle and walk. IDLE_STAND_03 and
// TELEPORT stand alone, with no change in or out.
class OficerAnimations : public Animations {
public:
    std::string idleAnimationName = "IDLE_STAND_01";
    std::string idle2AnimationName = "IDLE_STAND_02";
    std::string idle3AnimationName = "IDLE_STAND_03";
    std::string idleToIdle2AnimationName = "IDLE_STAND_01_TO_IDLE_STAND_02";
    std::string idleToWalkAnimationName = "IDLE_STAND_01_TO_WALK";
    std::string idle2ToIdleAnimationName = "IDLE_STAND_02_TO_IDLE_STAND_01";
    std::string teleportAnimationName = "TELEPORT";
    std::string walkAnimationName = "WALK";
    std::string walkToIdleAnimationName = "WALK_TO_IDLE_STAND_01";

    // The calls keep the order of the declarations, so the two lists can be compared line by line
    // to see that no member is missing: nine members above, nine calls here after the base's.
    template <class V> void Fields(V& v) {
        Animations::Fields(v);
        v("idleAnimationName", idleAnimationName);
        v("idle2AnimationName", idle2AnimationName);
        v("idle3AnimationName", idle3AnimationName);
        v("idleToIdle2AnimationName", idleToIdle2AnimationName);
        v("idleToWalkAnimationName", idleToWalkAnimationName);
        v("idle2ToIdleAnimationName", idle2ToIdleAnimationName);
        v("teleportAnimationName", teleportAnimationName);
        v("walkAnimationName", walkAnimationName);
        v("walkToIdleAnimationName", walkToIdleAnimationName);
    }
};

// This class adds no idle field, unlike the other sets here. It holds two animations and a change
// each way, so PATIENT_TREATMENT leads straight back to KASZEL, where in CivilManAnimations the
// same text returns to IDLE_STAND.
class GirlOrphanAnimations : public Animations {
public:
    std::string coughtAnimationName = "KASZEL-DZIEWCZYNKI";
    std::string coughtToTreatAnimationName = "KASZEL_TO-PATIENT_TREATMENT";
    std::string treatAnimationName = "PATIENT_TREATMENT";
    std::string treatToCoughtAnimationName = "PATIENT_TREATMENT_TO_KASZEL";

    template <class V> void Fields(V& v) {
        Animations::Fields(v);
        v("coughtAnimationName", coughtAnimationName);
        v("coughtToTreatAnimationName", coughtToTreatAnimationName);
        v("treatAnimationName", treatAnimationName);
        v("treatToCoughtAnimationName", treatToCoughtAnimationName);
    }
};

// Holding the head, talking and walking each have a change from idle and one back to it, as with
// idleToTalkAnimationName and talkToIdleAnimationName. The accept, jump, kick, ball, show-up and
// listen texts have no such changes.
class BoyOrphanAnimations : public Animations {
public:
    std::string acceptAnimationName = "AKCEPT_OBJECT";
    std::string acceptEatAnimationName = "AKCEPT_OBJECT_EAT";
    std::string happyJumpAnimationName = "HAPPY_JUMPING";
    std::string idleAnimationName = "IDLE_STAND_01";
    std::string idle2AnimationName = "IDLE_STAND_02";
    std::string idle3AnimationName = "IDLE_STAND_03";
    std::string idleToHoldHeadAnimationName = "IDLE_STAND_01_TO_LAPANIE_ZA_GLOWE";
    std::string idleToTalkAnimationName = "IDLE_STAND_01_TO_ROZMOWA_01";
    std::string idleToWalkAnimationName = "IDLE_STAND_01_TO_TRUCHT_01";
    std::string idle2ToWalk2AnimationName = "IDLE_STAND_01_TO_TRUCHT_02";
    std::string kickStrongAnimationName = "KICK_BALL_STRONG";
    std::string kickStrongReactionAnimationName = "KICK_STRONG_REACTION";
    std::string holdHeadAnimationName = "LAPANIE_ZA_GLOWE";
    std::string holdHeadToIdleAnimationName = "LAPANIE_ZA_GLOWEIDLE_TO_IDLE_STAND_01";
    // As with the idles, the field without a digit is 01, and in the others the digit equals the
    // one in the text, up to PLAY_WITH_BALL_05. These are separate members, not a list, so a
    // further variant needs a new member and a new line in Fields.
    std::string playWithBallAnimationName = "PLAY_WITH_BALL_01";
    std::string playWithBall2AnimationName = "PLAY_WITH_BALL_02";
    std::string playWithBall3AnimationName = "PLAY_WITH_BALL_03";
    std::string playWithBall4AnimationName = "PLAY_WITH_BALL_04";
    std::string playWithBall5AnimationName = "PLAY_WITH_BALL_05";
    std::string showUpAnimationName = "POKAZUJE_GORA_01";
    std::string talkAnimationName = "ROZMOWA_01";
    std::string talkToIdleAnimationName = "ROZMOWA_01_TO_IDLE_STAND_01";
    std::string listenAnimationName = "ROZMOWA_SLUCHA_01";
    std::string grabBallAnimationName = "TAKE_BALL_01";
    // Both returns to idle start from this text, TRUCHT_01: walkToIdleAnimationName ends in
    // IDLE_STAND_01 and walkToIdle2AnimationName in IDLE_STAND_02. TRUCHT_02 has no return field.
    std::string walkAnimationName = "TRUCHT_01";
    std::string walk2AnimationName = "TRUCHT_02";
    std::string walkToIdleAnimationName = "TRUCHT_01_TO_IDLE_STAND_01";
    std::string walkToIdle2AnimationName = "TRUCHT_01_TO_IDLE_STAND_02";

    // Construction does not depend on this call: an object that was never visited already holds
    // the defaults, and a visitor that assigns just some of the keys leaves the other members as
    // they were.
    template <class V> void Fields(V& v) {
        Animations::Fields(v);
        v("acceptAnimationName", acceptAnimationName);
        v("acceptEatAnimationName", acceptEatAnimationName);
        v("happyJumpAnimationName", happyJumpAnimationName);
        v("idleAnimationName", idleAnimationName);
        v("idle2AnimationName", idle2AnimationName);
        v("idle3AnimationName", idle3AnimationName);
        v("idleToHoldHeadAnimationName", idleToHoldHeadAnimationName);
        v("idleToTalkAnimationName", idleToTalkAnimationName);
        v("idleToWalkAnimationName", idleToWalkAnimationName);
        v("idle2ToWalk2AnimationName", idle2ToWalk2AnimationName);
        v("kickStrongAnimationName", kickStrongAnimationName);
        v("kickStrongReactionAnimationName", kickStrongReactionAnimationName);
        v("holdHeadAnimationName", holdHeadAnimationName);
        v("holdHeadToIdleAnimationName", holdHeadToIdleAnimationName);
        v("playWithBallAnimationName", playWithBallAnimationName);
        v("playWithBall2AnimationName", playWithBall2AnimationName);
        v("playWithBall3AnimationName", playWithBall3AnimationName);
        v("playWithBall4AnimationName", playWithBall4AnimationName);
        v("playWithBall5AnimationName", playWithBall5AnimationName);
        v("showUpAnimationName", showUpAnimationName);
        v("talkAnimationName", talkAnimationName);
        v("talkToIdleAnimationName", talkToIdleAnimationName);
        v("listenAnimationName", listenAnimationName);
        v("grabBallAnimationName", grabBallAnimationName);
        v("walkAnimationName", walkAnimationName);
        v("walk2AnimationName", walk2AnimationName);
        v("walkToIdleAnimationName", walkToIdleAnimationName);
        v("walkToIdle2AnimationName", walkToIdle2AnimationName);
    }
};

}  // namespace tavlin
