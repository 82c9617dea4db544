#pragma once
namespace engine {
// Registers the UI components ("Canvas", "CanvasScaler", "CanvasGroup", "RectTransform",
// "Image", "RawImage", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "Scrollbar",
// "ScrollRect", "RectMask2D", "GridLayoutGroup", "HorizontalLayoutGroup",
// "VerticalLayoutGroup", "AspectRatioFitter", "EventSystem", "StandaloneInputModule",
// "EventTrigger") with the component registry.
void RegisterUiComponents();
}  // namespace engine
