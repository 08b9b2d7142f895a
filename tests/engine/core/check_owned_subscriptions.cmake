# Fails when code outside the engine and its tests subscribes to an event channel by hand:
# components listen with Component::Listen and its kin, other code keeps the Subscription that
# Connect returns, so no subscription can outlive its listener or be doubled.
# Usage: cmake -DROOT=<source dir> -P check_owned_subscriptions.cmake
file(GLOB top RELATIVE "${ROOT}" "${ROOT}/*")
set(offenders "")
foreach(dir ${top})
  if(NOT IS_DIRECTORY "${ROOT}/${dir}" OR dir MATCHES "^(engine|tests|bench|build.*|out|\\..*)$")
    continue()
  endif()
  file(GLOB_RECURSE sources "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(f ${sources})
    file(STRINGS "${f}" hits REGEX "(\\.|->)(Subscribe|Unsubscribe)\\(")
    if(hits)
      file(RELATIVE_PATH rel "${ROOT}" "${f}")
      string(APPEND offenders "  ${rel}: ${hits}\n")
    endif()
  endforeach()
endforeach()
if(offenders)
  message(FATAL_ERROR "Subscribed by hand: a component uses Listen, ListenOnce or ListenUntilDestroyed; other code keeps the Subscription that Connect returns:\n${offenders}")
endif()
