// The process-wide state lives in one struct: the classes' statics are views of it, and a
// new run puts all of it back at once, whatever fields it gains.

#include <gtest/gtest.h>

#include "game/game_world.h"
#include "shell/debug_manager.h"
#include "shell/dialogue_manager.h"
#include "shell/game_manager.h"
#include "shell/process_state.h"
#include "shell/tutorial_manager.h"
#include "shell/warning_message.h"

namespace {

using woolisaurs::processState;

TEST(ProcessState, TheClassesStaticsAreItsFieldsAndOneResetClearsThemAll) {
  // Stand-ins: only their addresses are stored.
  alignas(8) static char label[64], box[64], instance[64];
  woolisaurs::GameManager::isPaused = true;
  woolisaurs::GameManager::activeGameIndex = woolisaurs::GameIndex::VelocyRun;
  woolisaurs::WarningMessage::isMessageAccepted = true;
  woolisaurs::TutorialManager::isTutorialActive = true;
  woolisaurs::DialogueManager::dialogueText = reinterpret_cast<engine::TextLabel3D*>(box);
  woolisaurs::DialogueManager::instance = reinterpret_cast<woolisaurs::DialogueManager*>(instance);
  woolisaurs::DialogueManager::isShowing = true;
  woolisaurs::DebugManager::text = reinterpret_cast<engine::UiText*>(label);

  EXPECT_TRUE(processState.isPaused);
  EXPECT_EQ(processState.activeGameIndex, woolisaurs::GameIndex::VelocyRun);
  EXPECT_TRUE(processState.isMessageAccepted);
  EXPECT_TRUE(processState.isTutorialActive);
  EXPECT_EQ(static_cast<void*>(processState.dialogueText), static_cast<void*>(box));
  EXPECT_EQ(static_cast<void*>(processState.dialogueInstance), static_cast<void*>(instance));
  EXPECT_TRUE(processState.isDialogueShowing);
  EXPECT_EQ(static_cast<void*>(processState.debugText), static_cast<void*>(label));

  woolisaurs::ResetProcessState();
  EXPECT_TRUE(processState == woolisaurs::ProcessState{});
  EXPECT_FALSE(woolisaurs::GameManager::isPaused);
  EXPECT_EQ(woolisaurs::DialogueManager::instance, nullptr);
}

}  // namespace
