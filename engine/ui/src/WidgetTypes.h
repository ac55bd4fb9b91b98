#pragma once
// Document names and fields of the event system and the controls; installs the "ui-events" system.
namespace engine {

void RegisterWidgetTypes();

}  // namespace engine
