<g fill="#ffffff" opacity="0.35"><circle cx="40" cy="20" r="1"/><circle cx="200" cy="14" r="1"/><circle cx="280" cy="30" r="1"/></g>
<g fill="none" stroke="{{OUTLINE}}" stroke-width="1"><path d="M {{F*4+100}} 30 q 3 -3 6 0 q 3 -3 6 0 M {{F*4+230}} 44 q 3 -3 6 0 q 3 -3 6 0"/></g>
