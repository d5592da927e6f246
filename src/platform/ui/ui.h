#pragma once
// Registers the UI component types that templates may name.

namespace sc {

/// Registers Canvas, RectTransform, Text, Image, Button, Toggle, Slider, ScrollView and
/// InputField, and the panel helpers ButtonNavigation and FadeLayer; safe to call more than once.
void RegisterUiComponents();

}  // namespace sc
