tool
extends EditorPlugin

# Registers the importer while the add-on is enabled.

var importer


func _enter_tree():
	importer = preload("import_plugin.gd").new()
	add_import_plugin(importer)


func _exit_tree():
	remove_import_plugin(importer)
	importer = null
