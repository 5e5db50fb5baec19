# Adverts, the advert scheduler, video rewards, platform services and achievements, with the
# desktop and scripted implementations of the outside services. The screens those services
# open are templates in src/content (ad_overlay_*, services_views_*), listed here so that the
# services and their screens build and test together.
target_sources(game_services PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/account_view.cpp
    ${CMAKE_CURRENT_LIST_DIR}/achievements.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ad_network_bridge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ads_manager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktop_companion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/desktop_services.cpp
    ${CMAKE_CURRENT_LIST_DIR}/exit_confirm_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_services.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_services_wrapper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/google_signout_listener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/house_ad_overlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/house_advertising_service.cpp
    ${CMAKE_CURRENT_LIST_DIR}/local_game_services_account.cpp
    ${CMAKE_CURRENT_LIST_DIR}/native_message_receiver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scripted_advertising_service.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scripted_game_services_account.cpp
    ${CMAKE_CURRENT_LIST_DIR}/service_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/services_settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/share_toast.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video_ad_reward.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../content/ad_overlay_templates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../content/services_views_parts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../content/services_views_templates.cpp
)
